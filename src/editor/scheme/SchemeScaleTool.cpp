/*
 * Measures the plan's scale by letting the user draw a line over the canvas. The checkable action
 * arms the tool, and an event filter on the canvas takes over its mouse while the action is on. A
 * press starts the line, a move stretches it and repaints the overlay, and the release calls
 * Finish. Finish turns the screen length into plan pixels through the zoom, asks for the length in
 * metres, and stores metres per plan pixel in the project's design through one document edit.
 */
#include "editor/scheme/SchemeScaleTool.h"

#include "design/RowDefaults.h"
#include "editor/document/ProjectDocument.h"
#include "editor/common/UserDialogs.h"
#include "model/Project.h"
#include "platform/Exception.h"

#include <QAction>
#include <QInputDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <cmath>

namespace {

// Used as the dialog title, the edit's label and the error caption.
const QString kCaption = QStringLiteral("Масштаб плана");

// The drawn line over the canvas; the canvas paints an image of its own, so the line stands on
// a transparent child that lets the mouse through.
class TScaleLineOverlay : public QWidget {
public:
    // The overlay reads the tool's line by reference, so each repaint draws the line as it is now.
    // It stays hidden until a press.
    TScaleLineOverlay(QWidget& canvas, const std::optional<QLine>& line)
        : QWidget(&canvas), line_(line) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(canvas.rect());
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Nothing is drawn while no line is being drawn.
        if (!line_) return;
        QPainter painter(this);
        painter.setPen(QPen(Qt::red, 2, Qt::DashLine));
        painter.drawLine(*line_);
        painter.setBrush(Qt::red);
        for (const QPoint& end : {line_->p1(), line_->p2()}) painter.drawEllipse(end, 3, 3);
    }

private:
    const std::optional<QLine>& line_;
};

// The dialog starts at 10 m, accepts 0.01 to 10000 with two decimals, and gives nullopt when
// cancelled.
std::optional<double> AskWithDialog(QWidget& parent, double planPixels) {
    bool ok = false;
    const double metres = QInputDialog::getDouble(
        &parent, kCaption,
        QStringLiteral("Длина линии (%1 пикс. плана), м:").arg(RowDefaults::NumberText(planPixels)),
        10, 0.01, 10000, 2, &ok);
    return ok ? std::optional<double>(metres) : std::nullopt;
}

}  // namespace

// An empty askLength falls back to the dialog, and an empty zoom function counts as zoom 1 in
// Finish.
TSchemeScaleTool::TSchemeScaleTool(QWidget& canvas, std::function<int()> zoom,
                                   TProjectDocument& document, TUserDialogs& dialogs,
                                   TAskLength askLength)
    : QObject(&canvas),
      canvas_(canvas),
      zoom_(std::move(zoom)),
      document_(document),
      dialogs_(dialogs),
      askLength_(askLength ? std::move(askLength) : AskWithDialog) {
    action_ = new QAction(QStringLiteral("Измерить масштаб плана"), this);
    action_->setObjectName(QStringLiteral("actPlanScale"));
    action_->setCheckable(true);
    // The scheme window's menu shows a command's tooltip as its text.
    action_->setToolTip(action_->text());
    action_->setStatusTip(QStringLiteral("Проведите линию по известному размеру плана и введите "
                                         "его длину в метрах"));
    overlay_ = new TScaleLineOverlay(canvas_, line_);
    // Toggling either way drops any half-drawn line; the cross cursor shows while the tool is on.
    connect(action_, &QAction::toggled, this, [this](bool on) {
        line_.reset();
        overlay_->hide();
        if (on)
            canvas_.setCursor(Qt::CrossCursor);
        else
            canvas_.unsetCursor();
    });
    canvas_.installEventFilter(this);
}

// When the tool is off, or the event is for another object, everything passes through. When it is
// on, presses, moves, releases and double clicks are all taken, so the canvas never acts on them
// as well.
bool TSchemeScaleTool::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &canvas_ || !action_->isChecked()) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // A press of another button is taken but starts no line.
            if (mouse->button() != Qt::LeftButton) return true;
            line_ = QLine(mouse->position().toPoint(), mouse->position().toPoint());
            // The overlay is fitted again on each press, since the canvas may have been resized
            // since the last one.
            overlay_->setGeometry(canvas_.rect());
            overlay_->show();
            overlay_->raise();
            return true;
        }
        case QEvent::MouseMove:
            // A move without a line is still taken but does nothing.
            if (line_) {
                line_->setP2(static_cast<QMouseEvent*>(event)->position().toPoint());
                overlay_->update();
            }
            return true;
        case QEvent::MouseButtonRelease:
            if (line_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                line_->setP2(static_cast<QMouseEvent*>(event)->position().toPoint());
                Finish();
            }
            return true;
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            return false;
    }
}

void TSchemeScaleTool::Finish() {
    const QLine line = *line_;
    // Example: dx 60 and dy 80 give 100 screen pixels, which at zoom 2 are 50 plan pixels; 10 m
    // entered stores 0.2 m per plan pixel. A zoom below 1 counts as 1.
    const double planPixels =
        std::hypot(line.dx(), line.dy()) / std::max(1, zoom_ ? zoom_() : 1);
    // A line shorter than one plan pixel asks nothing and stores nothing.
    if (planPixels >= 1) {
        if (const std::optional<double> metres = askLength_(canvas_, planPixels)) {
            try {
                document_.Edit(kCaption, [&](TProject& project) {
                    project.Design().SetPlanScale(*metres / planPixels);
                });
            } catch (const Exception& e) {
                dialogs_.ShowError(&canvas_, kCaption, e.Message());
            }
        }
    }
    line_.reset();
    overlay_->hide();
    // Unchecking fires the toggled handler, which restores the cursor; the tool ends after every
    // release, stored or not.
    action_->setChecked(false);
}
