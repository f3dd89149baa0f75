#pragma once

#include <QRect>
#include <QStackedWidget>
#include <array>
#include <optional>

class QGroupBox;
class QLabel;
class TqmIntSpin;

// The spins of the side panel, in the order they stand.
enum class TSchemeSpin { CurveX, CurveY, Width, Height, PointX, PointY, PointR };
constexpr int kSchemeSpinCount = 7;

// What the side panel shows of the selected object and point.
struct TSchemeObjectValues {
    bool Trajectory = true;
    int Number = 1;  // its position among the row's objects, from 1
    QRect Bounds;    // left, top, width, height
};
struct TSchemePointValues {
    int Number = 1;  // its position in the trajectory, from 1
    int X = 0;
    int Y = 0;
    int Radius = 0;
};

// The page control below the scheme tree: nothing selected, a phase shown, or a signal row with
// the position and size of its selected object and the coordinates of its selected point. The
// values are shown with the spins silent, so showing never reads as an edit; only what a user
// does with a spin is reported.
class TSchemeSidePanel : public QStackedWidget {
    Q_OBJECT

public:
    explicit TSchemeSidePanel(QWidget* parent = nullptr);

    void ShowNone();
    void ShowPhase(int number);
    void ShowTrend(const QString& rowName, const std::optional<TSchemeObjectValues>& object,
                   const std::optional<TSchemePointValues>& point);

    TqmIntSpin* Spin(TSchemeSpin spin) const { return spins_[int(spin)]; }
    QWidget* NonePage() const { return tsNone_; }
    QWidget* PhasePage() const { return tsPhase_; }
    QWidget* TrendPage() const { return tsTrend_; }
    QLabel* PhaseText() const { return stPhase_; }
    QLabel* TrendText() const { return stTrend_; }
    QGroupBox* ArrowGroup() const { return gbArrow_; }
    QGroupBox* PointGroup() const { return gbPoint_; }

signals:
    // A spin got the focus: the edits of one visit are one step.
    void SpinEntered(TSchemeSpin spin);
    void SpinChanged(TSchemeSpin spin, int value);

private:
    QWidget* NewPage(const QString& caption, QLabel*& value);
    TqmIntSpin* NewSpin(TSchemeSpin spin, const QString& hint);
    // Shows the value with the spin's range set to [0, max], widened to hold the value.
    void ShowValue(TSchemeSpin spin, int value, int max);

    QWidget* tsNone_;
    QWidget* tsPhase_;
    QWidget* tsTrend_;
    QLabel* stPhase_ = nullptr;
    QLabel* stTrend_ = nullptr;
    QGroupBox* gbArrow_;
    QGroupBox* gbPoint_;
    std::array<TqmIntSpin*, kSchemeSpinCount> spins_{};
};
