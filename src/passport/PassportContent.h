#pragma once

#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <variant>
#include <vector>

// What the passport says before it is laid out: sections of texts, tables and pictures in
// reading order. The same content becomes the HTML folder and the paged PDF or print, so paper
// and screen cannot disagree. A snapshot: nothing in it refers to the project.

struct TPassportText {
    QString Text;
    bool Subheading = false;
};

struct TPassportTable {
    QStringList Header;
    std::vector<QStringList> Rows;
    // A matrix: the first column holds row names, the others are narrow under titles written
    // upwards.
    bool Matrix = false;
};

// A picture painted on demand, so that PDF and SVG get vector drawings.
struct TPassportPicture {
    QString Name;   // the file stem in an HTML folder: "plan", "cycle-1"
    QString Title;  // the alternative text
    QSize Size;     // in its own pixels
    // Paints the part of the picture inside `area` (in its own pixels) onto the painter.
    std::function<void(QPainter&, const QRect& area)> Paint;
    // When the picture is cut across its width onto several pages, its first KeepLeft pixels
    // (the row names) begin every piece.
    int KeepLeft = 0;
    // The same for pieces cut across its height: its first KeepTop pixels (caption, axis).
    int KeepTop = 0;
    // Pieces cut across its height end on a multiple of this many pixels below KeepTop (a
    // chart's row), so that no row is cut in two.
    int CutStep = 1;
    bool Raster = false;  // a photograph-like picture: PNG rather than SVG
    // A picture that can be laid out anew for the width it is given (in its own pixels): it
    // returns itself at most that wide, as far as it can shrink. Empty for a picture of one
    // size. A timing chart spreads its seconds over the sheet's width this way.
    std::function<TPassportPicture(int width)> Fit;
};

// A small picture under its caption, side by side with others.
struct TPassportFigure {
    QString Caption;  // "Ф1 (Tmin 10 с)"
    QString Note;     // a line under the picture, or empty
    TPassportPicture Picture;
};

// Figures of one size laid out in rows, as many to a row as the sheet's width holds (two to
// four).
struct TPassportFigures {
    std::vector<TPassportFigure> Figures;
};

using TPassportBlock =
    std::variant<TPassportText, TPassportTable, TPassportPicture, TPassportFigures>;

struct TPassportSection {
    QString Key;    // the template's placeholder: "controllers" stands for {{controllers}}
    QString Title;  // "Контроллеры"
    std::vector<TPassportBlock> Blocks;
};

// A value of the title block: "Объект" = "Перекресток".
struct TPassportField {
    QString Key;
    QString Label;
    QString Value;
};

struct TPassport {
    QString Title;
    std::vector<TPassportField> Fields;
    QStringList SignOff;  // "Разработал", "Проверил", "Утвердил"
    std::vector<TPassportSection> Sections;

    QString FieldValue(const QString& key) const {
        for (const TPassportField& field : Fields)
            if (field.Key == key) return field.Value;
        return {};
    }
};
