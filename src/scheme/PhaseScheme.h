#pragma once

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <limits>
#include <utility>
#include <vector>

class QPainter;
class TPhase;
class TPhaseList;
class TProject;

// The phase scheme of movements ("Схема пофазного разъезда"): for each phase the plan with only
// the trajectories and labels of the signal rows the phase opens, drawn as the scheme window
// draws them. A snapshot: nothing in it refers to the project.
namespace PhaseScheme {

struct TPicture {
    QString Title;  // "Ф1 (Tmin 10 с)"
    QImage Image;   // the canvas's square, SchemePainting::kCanvasSide a side
    // Whether any trajectory of an open row is drawn; a picture without says so.
    bool HasTrajectories = false;
};

// The phases of one list: "Рабочие фазы", "Фазы вызова ТВП1", "Диспетчерские фазы".
struct TGroup {
    QString Title;
    std::vector<TPicture> Pictures;
};

// What a picture without trajectories says under its title.
QString NoTrajectoriesText();

// "Ф1 (Tmin 10 с)".
QString PhaseTitle(const TPhaseList& list, const TPhase& phase);

// The work phases, then the call phases of each call device present, then the dispatcher
// phases; a list without phases is left out.
std::vector<TGroup> Build(const TProject& project, const QFont& font);

// The whole scheme on one sheet: under each group's title its pictures in rows of `columns` (of
// fewer when no group has as many), each under its title, every picture `enlargement` times the canvas's size. Paints from (0, 0)
// to SheetSize() in the sheet's own pixels.
class TSheet {
public:
    TSheet(std::vector<TGroup> groups, QString caption, int columns = 3, int enlargement = 1);

    QSize Size() const;
    // Paints what lies between `top` and `bottom` (all of it without them), so that a page of a
    // printout holds only its own pictures and titles.
    void Paint(QPainter& painter, int top = 0, int bottom = std::numeric_limits<int>::max()) const;
    const std::vector<TGroup>& Groups() const { return groups_; }
    // Where pages at most `height` pixels high begin, so that no row of pictures is cut and no
    // group title is parted from its first row: the first is 0.
    std::vector<int> PageTops(int height) const;

private:
    int CellWidth() const;
    int CellHeight() const;
    int GroupHeight(const TGroup& group) const;
    // The sheet's parts that stay whole, top to bottom: [top, bottom) of each.
    std::vector<std::pair<int, int>> Parts() const;

    std::vector<TGroup> groups_;
    QString caption_;
    int columns_;
    int enlargement_;
    QFont font_;
    QFont bold_;
};

}  // namespace PhaseScheme
