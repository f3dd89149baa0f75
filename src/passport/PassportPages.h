#pragma once

#include "passport/PassportContent.h"

#include <QByteArray>

class QPagedPaintDevice;

// The passport on paper: A4 pages with margins, a footer with the object and the page number,
// each section from a new page. A section turns to landscape when one of its tables or
// pictures is wider than a portrait page allows; tables split across pages with their header
// repeated (and across bands of columns, the first column repeated, when even landscape is too
// narrow); pictures are cut into pieces with their names and headers repeated rather than
// shrunk past legibility. Nothing is drawn outside a page's printable area.
namespace PassportPages {

// How a landscape page reaches the device: as a page of its own orientation (a PDF), or drawn
// turned a quarter on a portrait page, for devices that keep one page layout throughout (the
// printer and its print preview).
enum class TLandscape { OwnPages, Turned };

// Paints every page onto the device, which must not have a painter yet; its page layout is
// set here. Returns the number of pages.
int Paint(const TPassport& passport, QPagedPaintDevice& device,
          TLandscape landscape = TLandscape::OwnPages);

// The passport as a PDF file: vector drawings, the text searchable with its fonts embedded.
QByteArray Pdf(const TPassport& passport);

}  // namespace PassportPages
