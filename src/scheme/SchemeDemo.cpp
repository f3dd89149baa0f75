#include "scheme/SchemeDemo.h"

#include "controls/Screenshot.h"
#include "scheme/TqmArrow.h"
#include "scheme/TqmCRScheme.h"
#include "scheme/TqmTrendLabel.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <variant>
#include <vector>

using namespace qm;

namespace {

struct TemplatePoint {
    int x, y, radius;
};

struct TrajectoryTemplate {
    int tag;
    std::vector<TemplatePoint> points;
    bool headAtStart;
};

// The templates of the scheme window's "new trajectory" menu; every one has a head
// at its end.
const std::vector<TrajectoryTemplate>& Templates() {
    static const std::vector<TrajectoryTemplate> templates = {
        {1, {{10, 140, 0}, {10, 10, 0}}, false},
        {2, {{10, 10, 0}, {140, 10, 0}}, false},
        {3, {{10, 10, 0}, {10, 140, 0}}, false},
        {4, {{140, 10, 0}, {10, 10, 0}}, false},
        {5, {{50, 50, 0}, {10, 50, 20}, {10, 10, 0}}, false},
        {6, {{10, 50, 0}, {10, 10, 20}, {50, 10, 0}}, false},
        {7, {{10, 10, 0}, {50, 10, 20}, {50, 50, 0}}, false},
        {8, {{50, 10, 0}, {50, 50, 20}, {10, 50, 0}}, false},
        {9, {{10, 50, 0}, {50, 50, 20}, {50, 10, 0}}, false},
        {10, {{10, 10, 0}, {10, 50, 20}, {50, 50, 0}}, false},
        {11, {{50, 10, 0}, {10, 10, 20}, {10, 50, 0}}, false},
        {12, {{50, 50, 0}, {50, 10, 20}, {10, 10, 0}}, false},
        {13, {{20, 100, 0}, {20, 10, 0}}, true},
        {14, {{100, 20, 0}, {10, 20, 0}}, true},
    };
    return templates;
}

constexpr int kColumns = 5;
constexpr int kCell = 160;

// The centre of the demo's cell for a template tag (the label takes the cell after the last).
QPoint CellCentre(int tag) {
    return {((tag - 1) % kColumns) * kCell + kCell / 2, ((tag - 1) / kColumns) * kCell + kCell / 2};
}

// Adds a template as the scheme window does, centred in its own cell of the demo.
TqmArrow* AddTemplate(TqmCRScheme& scheme, const TrajectoryTemplate& t) {
    int left = 255, top = 255, right = 0, bottom = 0;
    for (const TemplatePoint& p : t.points) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    const QPoint shift = CellCentre(t.tag) - QPoint((left + right) / 2, (top + bottom) / 2);
    auto* arrow = scheme.AddObject<TqmArrow>();
    for (const TemplatePoint& p : t.points)
        arrow->Points().AddPoint(QPoint(p.x, p.y) + shift, p.radius);
    if (t.headAtStart) arrow->Points().SetHeadAtStart(true);
    arrow->Points().SetLineColor(clLime);
    arrow->Points().SetHeadAtEnd(true);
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
    const int rows = (int(Templates().size()) + 1 + kColumns - 1) / kColumns;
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
    for (const TrajectoryTemplate& t : Templates()) {
        TqmArrow* arrow = AddTemplate(*scheme, t);
        if (t.tag == 5) shown = arrow;
    }
    auto* label = scheme->AddObject<TqmTrendLabel>();
    label->SetText(QStringLiteral("Н1"));
    const QPoint labelAt = CellCentre(int(Templates().size()) + 1) - QPoint(10, 10);
    label->SetBounds({labelAt.x(), labelAt.y(), labelAt.x() + 50, labelAt.y() + 50});
    scheme->EndUpdate();
    scheme->SetEditable(true);
    scheme->Select(shown);
    shown->Points().SetSelectedPoint(shown->Points().Points(1));
    scheme->Paint();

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

    const int at = arguments.indexOf(QStringLiteral("--screenshot"));
    if (at >= 0 && at + 1 < arguments.size()) return RunAndGrab(window, arguments.at(at + 1));
    return QApplication::exec();
}
