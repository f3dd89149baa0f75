#pragma once

#include "model/Project.h"

#include <QStringList>
#include <QTextStream>
#include <cstdint>

// The commands that read flash images back. QtCore only.
namespace ImageCommands {

// `decode IMAGE [--json]`: the image's fields in readable form, or as one JSON object. Exit
// status 1 when the image is damaged (the damage is part of the output).
int Decode(const QString& file, bool json, QTextStream& out);

// `verify PROJECT IMAGE… [--controller N]`: each image run and compared with the project.
// Exit status 1 when an image is damaged or differs.
int Verify(const TProject& project, const QStringList& images, int controller, uint8_t ybTime,
           QTextStream& out);

}  // namespace ImageCommands
