#pragma once

#include "passport/PassportContent.h"

#include <QByteArray>
#include <QPageSize>
#include <QString>
#include <optional>

class QPagedPaintDevice;

// The passport on paper: A4 or A3 pages with margins, a footer with the object and the page
// number. Sections follow each other on a page; one starts a new page only when it would not fit
// on the rest of the current one but does on a page of its own, or when it needs the other
// orientation, and no heading is left alone at the foot of a page. A section turns to landscape
// when one of its tables or pictures is wider than a portrait page allows; tables split across
// pages with their header repeated (and across bands of columns, the first column repeated, when
// even landscape is too narrow); a timing chart is laid out for the page's width; pictures are
// cut into pieces with their names and headers repeated rather than shrunk past legibility; the
// phase scheme's figures go two to four to a row. Nothing is drawn outside a page's printable
// area.
namespace PassportPages {

// How a landscape page reaches the device: as a page of its own orientation (a PDF), or drawn
// turned a quarter on a portrait page, for devices that keep one page layout throughout (the
// printer and its print preview).
enum class TLandscape { OwnPages, Turned };

// Paints every page onto the device, which must not have a painter yet; its page layout is
// set here. Returns the number of pages.
int Paint(const TPassport& passport, QPagedPaintDevice& device,
          TLandscape landscape = TLandscape::OwnPages, QPageSize::PageSizeId paper = QPageSize::A4);

// The passport as a PDF file: vector drawings, the text searchable with its fonts embedded.
QByteArray Pdf(const TPassport& passport, QPageSize::PageSizeId paper = QPageSize::A4);

// The paper the passport is laid out on, by its name ("A4", "A3", any case); nullopt for
// another.
std::optional<QPageSize::PageSizeId> PaperOf(const QString& name);

}  // namespace PassportPages
