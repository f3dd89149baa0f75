/*
 * Turns the passport into one HTML page by filling the template's placeholders by name, writing
 * each section as a numbered section element and rendering every picture to its own SVG or PNG
 * file. Rendering happens while the template is filled and the files collect in files_, with the
 * stylesheet added last. The returned Files are therefore complete only after Fill has run. Every
 * passport text passes through Escaped before it enters the markup.
 */
#include "passport/PassportHtml.h"

#include "diagram/DiagramFile.h"
#include "platform/XmlText.h"

#include <QHash>

namespace {

// Runs XmlText::Clean first, then escapes the HTML markup characters.
QString Escaped(const QString& text) {
    return XmlText::Clean(text).toHtmlEscaped();
}

// `text` goes in as it is, not escaped, so elements nest by passing markup; attributes follow
// after one space, for example Element("td", "x", "class=\"line\"") gives <td class="line">x</td>.
QString Element(const char* tag, const QString& text, const QString& attributes = {}) {
    return QStringLiteral("<%1%2>%3</%1>")
        .arg(QLatin1String(tag), attributes.isEmpty() ? QString() : QLatin1Char(' ') + attributes,
             text);
}

// Holds the passport by reference, so the passport must outlive the writer.
class THtmlWriter {
public:
    THtmlWriter(const TPassport& passport, QString pictureFolder)
        : passport_(passport), pictureFolder_(std::move(pictureFolder)) {}

    PassportHtml::TPage Make(const TPassportTemplate& page);

private:
    QString Value(const QString& name);
    QString Fields() const;
    QString SignOff() const;
    QString Section(int number, const TPassportSection& section);
    static QString Table(const TPassportTable& table);
    QString Picture(const TPassportPicture& picture);
    QString Image(const TPassportPicture& picture);
    QString Figures(const TPassportFigures& figures);

    const TPassport& passport_;
    QString pictureFolder_;
    std::vector<std::pair<QString, QByteArray>> files_;
};

PassportHtml::TPage THtmlWriter::Make(const TPassportTemplate& page) {
    const QString html =
        PassportTemplate::Fill(page.Html, [this](const QString& name) { return Value(name); });
    // Added after filling, because only filling renders the pictures; the stylesheet always sits
    // beside the page, never in the picture folder.
    files_.emplace_back(QStringLiteral("passport.css"), page.Stylesheet);
    return {html, files_};
}

// Resolves a placeholder: the three fixed names first, then a section by its key, else a field's
// value, which is empty for an unknown name. Sections are numbered by their position from 1,
// whether or not the template uses the others.
QString THtmlWriter::Value(const QString& name) {
    if (name == QLatin1String("title")) return Escaped(passport_.Title);
    if (name == QLatin1String("fields")) return Fields();
    if (name == QLatin1String("signoff")) return SignOff();
    for (size_t s = 0; s < passport_.Sections.size(); ++s)
        if (passport_.Sections[s].Key == name) return Section(int(s) + 1, passport_.Sections[s]);
    return Escaped(passport_.FieldValue(name));
}

QString THtmlWriter::Fields() const {
    QString rows;
    for (const TPassportField& field : passport_.Fields)
        rows += Element("tr", Element("th", Escaped(field.Label)) +
                                  Element("td", Escaped(field.Value),
                                          QStringLiteral("data-key=\"%1\"").arg(field.Key)));
    return Element("table", Element("tbody", rows), QStringLiteral("class=\"fields\""));
}

QString THtmlWriter::SignOff() const {
    QString rows;
    // Each role takes two rows: the role beside two ruled cells, then the "подпись" and "дата"
    // hints under them.
    for (const QString& role : passport_.SignOff) {
        rows += Element("tr", Element("td", Escaped(role)) +
                                  Element("td", {}, QStringLiteral("class=\"line\"")) +
                                  Element("td", {}, QStringLiteral("class=\"line\"")));
        rows += Element(
            "tr", Element("td", {}) +
                      Element("td", QStringLiteral("подпись"), QStringLiteral("class=\"hint\"")) +
                      Element("td", QStringLiteral("дата"), QStringLiteral("class=\"hint\"")));
    }
    return Element("table", rows, QStringLiteral("class=\"signoff\""));
}

QString THtmlWriter::Section(int number, const TPassportSection& section) {
    QString body = Element("h2", QStringLiteral("%1. %2").arg(number).arg(Escaped(section.Title)));
    for (const TPassportBlock& block : section.Blocks) {
        if (const auto* text = std::get_if<TPassportText>(&block))
            body += Element(text->Subheading ? "h3" : "p", Escaped(text->Text));
        else if (const auto* table = std::get_if<TPassportTable>(&block))
            body += Table(*table);
        else if (const auto* figures = std::get_if<TPassportFigures>(&block))
            body += Figures(*figures);
        else
            body += Picture(std::get<TPassportPicture>(block));
        body += QLatin1Char('\n');
    }
    return Element("section", body, QStringLiteral("id=\"%1\"").arg(section.Key));
}

QString THtmlWriter::Table(const TPassportTable& table) {
    QString header;
    // In a matrix every title after the first gets class "up", so the stylesheet can write it
    // upwards.
    for (int c = 0; c < table.Header.size(); ++c)
        header += Element("th", Escaped(table.Header[c]),
                          table.Matrix && c > 0 ? QStringLiteral("class=\"up\"") : QString());
    QString rows;
    for (const QStringList& row : table.Rows) {
        QString cells;
        for (int c = 0; c < row.size(); ++c)
            cells += c == 0 ? Element("th", Escaped(row[c])) : Element("td", Escaped(row[c]));
        rows += Element("tr", cells) + QLatin1Char('\n');
    }
    return Element("table", Element("thead", Element("tr", header)) + Element("tbody", rows),
                   table.Matrix ? QStringLiteral("class=\"matrix\"") : QString());
}

// One picture per figure, side by side as the browser's width allows.
QString THtmlWriter::Figures(const TPassportFigures& figures) {
    QString items;
    for (const TPassportFigure& figure : figures.Figures) {
        QString item = Element("figcaption", Escaped(figure.Caption)) + Image(figure.Picture);
        if (!figure.Note.isEmpty())
            item += Element("p", Escaped(figure.Note), QStringLiteral("class=\"note\""));
        items += Element("figure", item) + QLatin1Char('\n');
    }
    return Element("div", items, QStringLiteral("class=\"figures\""));
}

QString THtmlWriter::Picture(const TPassportPicture& picture) {
    return Element("figure", Image(picture));
}

// The picture's file beside the page, and the element showing it.
QString THtmlWriter::Image(const TPassportPicture& picture) {
    const auto format = picture.Raster ? DiagramFile::TFormat::Png : DiagramFile::TFormat::Svg;
    const QString name =
        picture.Name + (picture.Raster ? QStringLiteral(".png") : QStringLiteral(".svg"));
    // An empty folder puts the file beside the page ("plan.svg"); otherwise the path is
    // "sheet_files/plan.svg".
    const QString path = pictureFolder_.isEmpty() ? name : pictureFolder_ + QLatin1Char('/') + name;
    // Paints the whole picture in one pass from its origin, without cutting it into pieces.
    files_.emplace_back(path, DiagramFile::Render(
                                  picture.Size,
                                  [&picture](QPainter& painter) {
                                      picture.Paint(painter, QRect(QPoint(0, 0), picture.Size));
                                  },
                                  format, picture.Title));
    // Width and height are the picture's own pixels.
    return QStringLiteral("<img src=\"%1\" alt=\"%2\" width=\"%3\" height=\"%4\">")
        .arg(path.toHtmlEscaped(), Escaped(picture.Title))
        .arg(picture.Size.width())
        .arg(picture.Size.height());
}

}  // namespace

namespace PassportHtml {

TPage Make(const TPassport& passport, const TPassportTemplate& page, const QString& pictureFolder) {
    // Uses a fresh writer for each call, so no files carry over from one page to the next.
    return THtmlWriter(passport, pictureFolder).Make(page);
}

}  // namespace PassportHtml
