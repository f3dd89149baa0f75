#pragma once

#include "passport/PassportContent.h"
#include "passport/PassportTemplate.h"

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

// The passport as a web page: the template filled in, the pictures as files beside it (SVG
// drawings, the plan as PNG) and the stylesheet, so that it opens in any browser without a
// network.
namespace PassportHtml {

struct TPage {
    QString Html;
    // Files to write beside the page, by their paths relative to the page's folder.
    std::vector<std::pair<QString, QByteArray>> Files;
};

// `pictureFolder` is where the pictures go, relative to the page's folder ("" for beside it).
TPage Make(const TPassport& passport, const TPassportTemplate& page, const QString& pictureFolder);

}  // namespace PassportHtml
