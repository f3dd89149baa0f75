#pragma once

#include "model/CycleTimeline.h"

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>
#include <optional>
#include <utility>

class QPainter;

// What lies under a point of the diagram: a signal row (or -1) and, over a bar, its stretch.
struct TDiagramHit {
    int Row = -1;
    std::optional<TStateRun> Run;
};

// How the diagram is laid out: the window's compact style, or the printed sheet's, in which
// seconds are as wide as the sheet makes them, every second has its grid line (where seconds are
// wide enough to keep them apart) and every step's start is labelled with its time from the
// start of the cycle (written upwards, so that one-second steps keep apart; a label that would
// touch the one before is left out).
struct TDiagramStyle {
    double SecondWidth = 8;
    bool SecondGrid = false;
    bool StepStartTimes = false;

    static TDiagramStyle Sheet(double secondWidth = 12) { return {secondWidth, true, true}; }
};

// The timing diagram of a cycle: a row per signal row with its kind picture and name and a bar
// per stretch of one state in the signal's colours; over them the phase headers ("Ф1 10 с"),
// a time axis in seconds (ticks every 5 s, labels every 10 s) and the intermediate tacts
// shaded. Paints onto any painter (window, SVG, PNG, PDF) in its own pixels, from (0, 0) to
// Size(). The timeline must outlive the painter.
class TDiagramPainter {
public:
    explicit TDiagramPainter(const TCycleTimeline& timeline, QString caption = {},
                             TDiagramStyle style = {});

    QSize Size() const;
    // Paints the part of the picture in `area` (all of it when empty); what lies outside may
    // be left out, so a window paints only what it shows.
    void Paint(QPainter& painter, const QRect& area = {}) const;

    // The rows begin below the headers and the axis, the bars right of the names.
    int RowsTop() const { return RowTop(0); }
    int ChartLeft() const { return chartLeft_; }
    const TCycleTimeline& Timeline() const { return timeline_; }

    TDiagramHit HitAt(const QPoint& point) const;
    QRect RowRect(int row) const;
    QRect BarRect(int row, const TStateRun& run) const;
    int TimeX(int second) const;
    // The second width at which the whole picture is `width` pixels wide.
    double SecondWidthFor(int width) const;

private:
    int RowTop(int row) const;
    int ChartBottom() const;
    // The rows [first, last) that meet the area.
    std::pair<int, int> RowsIn(const QRect& area) const;
    static bool Meets(const QRect& area, int left, int right);
    void PaintTacts(QPainter& painter, const QRect& area) const;
    void PaintGrid(QPainter& painter, const QRect& area) const;
    void PaintPhaseHeaders(QPainter& painter, const QRect& area) const;
    void PaintAxis(QPainter& painter, const QRect& area) const;
    void PaintTenSecondLabels(QPainter& painter, const QRect& area, int axisY) const;
    void PaintStepStartTimes(QPainter& painter, const QRect& area, int axisY) const;
    void PaintNames(QPainter& painter, const QRect& area) const;
    void PaintBars(QPainter& painter, const QRect& area) const;
    void PaintHatches(QPainter& painter, const QVector<QRect>& rects) const;

    const TCycleTimeline& timeline_;
    QString caption_;
    TDiagramStyle style_;
    int axisHeight_ = 0;
    QFont font_;
    int headerTop_ = 0;
    int chartLeft_ = 0;
};
