#pragma once

#include "model/Workspace.h"

#include <QByteArray>
#include <QJsonObject>
#include <functional>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

// The bytes the project writes once it is read from its own file: what resaving it gives.
QByteArray Resaved(const TProject& project);

// The JSON form of the rich sample project, with a change made to it.
QJsonObject EditedDump(const std::function<void(QJsonObject&)>& edit);

// Sets the value at a path of keys and indexes ("directions", 3, "signals", 0 …).
void SetAt(QJsonObject& root, const QVariantList& path, const QJsonValue& value);
QJsonValue At(const QJsonObject& root, const QVariantList& path);

// The message a dump is refused with, or "(loaded)".
QString LoadError(const QJsonObject& json);

// JSON a project cannot be built from: what it is, how a good dump is spoilt, the message.
struct TBadJson {
    const char* what;
    std::function<void(QJsonObject&)> edit;
    const char* message;
};
