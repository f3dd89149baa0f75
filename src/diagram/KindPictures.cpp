#include "diagram/KindPictures.h"

#include "model/ZMRTypes.h"

#include <QSvgRenderer>
#include <array>

// The resources live in this static library; registering them here keeps the linker from
// dropping them.
static void InitKindResources() {
    Q_INIT_RESOURCE(kinds);
}

namespace KindPictures {

void Draw(QPainter& painter, const QRectF& target, int kind) {
    // Parsed once and never freed, like the image lists' pictures.
    static const auto renderers = [] {
        InitKindResources();
        std::array<QSvgRenderer*, kSignalKindCount> made{};
        for (int k = 0; k < kSignalKindCount; ++k)
            made[size_t(k)] = new QSvgRenderer(QStringLiteral(":/kinds/%1.svg").arg(k));
        return made;
    }();
    if (kind < 0 || kind >= kSignalKindCount) return;
    renderers[size_t(kind)]->render(&painter, target);
}

}  // namespace KindPictures
