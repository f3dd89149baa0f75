/*
 * Builds a stand-alone window that holds one scheme canvas, so editing can be tried by hand. The
 * canvas is filled with every trajectory template and one trend label. Each template is placed by
 * its tag in a grid of kCell-pixel cells, kColumns to a row, and the label takes the cell after
 * the last template. Objects are added between BeginUpdate and EndUpdate, so the canvas paints
 * once for the whole set. With --screenshot plus a file name, the window is grabbed into that file
 * instead of entering the event loop.
 */
#include "scheme/SchemeDemo.h"

#include "controls/Screenshot.h"
#include "scheme/TqmCRScheme.h"
#include "schemeobjects/SchemeTemplates.h"
#include "schemeobjects/TqmArrow.h"
#include "schemeobjects/TqmTrendLabel.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <variant>

using namespace qm;

namespace {

constexpr int kColumns = 5;
constexpr int kCell = 160;

using SchemeTemplates::TTrajectoryTemplate;

// The centre of the demo's cell for a template tag (the label takes the cell after the last).
QPoint CellCentre(int tag) {
    // Tags count from 1. With 5 columns of 160 pixels, tag 7 falls in column 1, row 1, and its
    // centre is (240, 240).
    return {((tag - 1) % kColumns) * kCell + kCell / 2, ((tag - 1) / kColumns) * kCell + kCell / 2};
}

// Adds a template as the scheme window does, centred in its own cell of the demo.
TqmArrow* AddTemplate(TqmCRScheme& scheme, const TTrajectoryTemplate& t) {
    // The bounds start inverted, at 255 for the minimums and 0 for the maximums, so the points'
    // own minimums and maximums replace them.
    int left = 255, top = 255, right = 0, bottom = 0;
    for (const SchemeTemplates::TTemplatePoint& p : t.Points) {
        left = std::min(left, p.X);
        top = std::min(top, p.Y);
        right = std::max(right, p.X);
        bottom = std::max(bottom, p.Y);
    }
    // The shift moves the template's bounding-box centre onto its cell centre. For example, a box
    // from 20 to 60 across and 10 to 30 down has centre (40, 20); the cell centre for tag 1 is
    // (80, 80), so the shift is (40, 60).
    const QPoint shift = CellCentre(t.Tag) - QPoint((left + right) / 2, (top + bottom) / 2);
    auto* arrow = scheme.AddObject<TqmArrow>();
    arrow->Assign(*SchemeTemplates::MakeTrajectory(t, shift));
    return arrow;
}

QString Describe(const TqmSender& sender, const TqmCRScheme& scheme) {
    if (const auto* obj = std::get_if<TqmSchemeObject*>(&sender))
        return QStringLiteral("объект #%1").arg(scheme.IndexOf(*obj) + 1);
    if (std::holds_alternative<TqmCRScheme*>(sender)) return QStringLiteral("схема");
    return QStringLiteral("нет");
}

}  // namespace

bool WantsSchemeDemo(const QStringList& arguments) {
    return arguments.contains(QStringLiteral("--scheme-demo"));
}

int RunSchemeDemo(const QStringList& arguments) {
    QWidget window;
    window.setWindowTitle(QStringLiteral("Схема движения: демонстрация"));
    auto* layout = new QVBoxLayout(&window);
    auto* scheme = new TqmCRScheme(&window);
    // The count is one cell more than there are templates, for the label, rounded up to whole
    // rows. With 14 templates, 15 cells fill exactly 3 rows.
    const int rows = (int(SchemeTemplates::Trajectories().size()) + 1 + kColumns - 1) / kColumns;
    scheme->setFixedSize(kColumns * kCell, rows * kCell);
    layout->addWidget(scheme);
    auto* help = new QLabel(QStringLiteral(
        "Мышь: выбор, перетаскивание объекта, его точек (Alt: радиус) и маркеров размера; "
        "Ctrl: копия.\n"
        "Клавиши: стрелки (Shift: размер, Ctrl: копия), Home/End: порядок, Delete: удалить; "
        "PgUp/PgDn: отразить, Num 5: реверс;\n"
        "Ctrl+Shift+стрелки: точка, Ctrl+Shift+Insert/Delete: вставить/удалить точку, "
        "Ctrl+Shift+Num +/-: радиус."));
    layout->addWidget(help);
    auto* status = new QLabel(&window);
    layout->addWidget(status);

    scheme->BeginUpdate();
    TqmArrow* shown = nullptr;
    for (const TTrajectoryTemplate& t : SchemeTemplates::Trajectories()) {
        TqmArrow* arrow = AddTemplate(*scheme, t);
        // The template tagged 5 is selected at start, and so is its point at index 1, so point
        // editing can be tried at once.
        if (t.Tag == 5) shown = arrow;
    }
    auto* label = scheme->AddObject<TqmTrendLabel>();
    label->SetText(QStringLiteral("Н1"));
    // The label's box is 50 pixels square, with its top-left corner 10 pixels up and to the left
    // of its cell centre.
    const QPoint labelAt =
        CellCentre(int(SchemeTemplates::Trajectories().size()) + 1) - QPoint(10, 10);
    label->SetBounds({labelAt.x(), labelAt.y(), labelAt.x() + 50, labelAt.y() + 50});
    scheme->EndUpdate();
    scheme->SetEditable(true);
    scheme->Select(shown);
    shown->Points().SetSelectedPoint(shown->Points().Points(1));
    scheme->Paint();

    // The handlers are attached only after the initial Select, so that Select reports to nobody.
    // The opening status text is therefore set by hand below.
    scheme->OnSelect = [scheme, status](TqmSender) {
        const int index = scheme->IndexOf(scheme->Selected());
        status->setText(index < 0 ? QStringLiteral("Ничего не выделено")
                                  : QStringLiteral("Выделен объект #%1").arg(index + 1));
    };
    scheme->OnChange = [scheme, status](TqmSender sender) {
        status->setText(QStringLiteral("Изменение: %1").arg(Describe(sender, *scheme)));
    };
    scheme->OnReOrder = [scheme, status](TqmSender sender) {
        status->setText(QStringLiteral("Порядок: %1").arg(Describe(sender, *scheme)));
    };
    status->setText(QStringLiteral("Выделен объект #5"));

    window.show();
    scheme->setFocus();

    // --screenshot counts only when a file name follows it. Without a file name, the demo runs
    // normally.
    const int at = arguments.indexOf(QStringLiteral("--screenshot"));
    if (at >= 0 && at + 1 < arguments.size()) return RunAndGrab(window, arguments.at(at + 1));
    return QApplication::exec();
}
