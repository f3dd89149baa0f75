#pragma once

#include "check/ProjectCheck.h"
#include "passport/PassportContent.h"

#include <QDate>
#include <QString>

class TProject;

// What the passport takes from outside the project.
struct TPassportSources {
    QString FileName;      // the project's file, as the title block shows it
    QDate Date;            // of the sheet
    TCheckSettings Check;  // the checks' settings; its YBTime builds the images
};

namespace Passport {

// The passport of the project: the title block, then the plan, controllers, directions,
// conflicts, phases with their intermediate tacts, cycles with their timing diagrams, plans,
// the findings of the checks and each controller's image size and checksum.
TPassport Build(const TProject& project, const TPassportSources& sources);

// The whole-image checksum as the image carries it in its last two bytes: "1A2B".
QString ImageChecksum(const QByteArray& image);

}  // namespace Passport
