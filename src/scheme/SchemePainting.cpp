/*
 * Draws schemes into off-screen images in the same object order the canvas uses, for code that has
 * no live canvas. Render lays the plan and the objects over a fresh white image. RenderRows makes
 * temporary copies of the chosen rows' objects, recolours their trajectories and hands them to
 * Render. RenderScheme marks every row.
 */
#include "scheme/SchemePainting.h"

#include "model/Scheme.h"
#include "scheme/PlanPicture.h"
#include "scheme/TqmImageCanvas.h"

#include <QPainter>

namespace SchemePainting {

QImage Render(const QImage& plan, QSize size, const std::vector<TqmSchemeObject*>& objects,
              const QFont& font) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (!plan.isNull()) {
        QPainter painter(&image);
        // The plan is stretched over the whole image; it is not fitted with its proportions kept.
        painter.drawImage(image.rect(), plan);
    }
    TqmImageCanvas canvas(&image);
    canvas.SetFont(font);
    // Each object is pointed at the image canvas only for its own Paint and is then given back its
    // own canvas, so it leaves as it came.
    ForEachInPaintOrder(objects, nullptr, [&](TqmSchemeObject* obj) {
        TqmCanvas* own = obj->Canvas();
        obj->SetCanvas(&canvas);
        obj->Paint();
        obj->SetCanvas(own);
    });
    return image;
}

QImage RenderScheme(const TScheme& scheme, const QFont& font) {
    return RenderRows(scheme, std::vector<bool>(size_t(scheme.RowCount()), true), font);
}

QImage RenderRows(const TScheme& scheme, const std::vector<bool>& rows, const QFont& font) {
    // Painting borrows an object for a moment; the scheme's own stay as they are.
    std::vector<std::unique_ptr<TqmSchemeObject>> copies;
    std::vector<TqmSchemeObject*> objects;
    for (int row = 0; row < scheme.RowCount(); ++row) {
        // A row past the end of rows counts as unmarked.
        if (size_t(row) >= rows.size() || !rows[size_t(row)]) continue;
        for (const TqmSchemeObject* object : scheme.Group(row)) {
            std::unique_ptr<TqmSchemeObject> copy = object->ClassType()();
            copy->Assign(*object);
            if (auto* arrow = dynamic_cast<TqmArrow*>(copy.get()))
                arrow->Points().SetLineColor(qm::clLime);
            objects.push_back(copy.get());
            copies.push_back(std::move(copy));
        }
    }
    return Render(PlanPicture::Decode(scheme.PlanPicture()), QSize(kCanvasSide, kCanvasSide),
                  objects, font);
}

}  // namespace SchemePainting
