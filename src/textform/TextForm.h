#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <memory>

class TProject;
class TWorkspace;

// The project as JSON text: everything its file holds, names as text, references by row name
// or index. Loading builds the project through the model's own operations, so the editor's
// rules and limits hold, and a loaded dump writes exactly the bytes of the project dumped.
namespace TextForm {

QJsonObject Dump(const TProject& project);
// Indented, keys in a fixed order: two dumps of one project are the same text.
QByteArray DumpText(const TProject& project);

// A new project built by `workspace` from a dump. Throws Exception naming the JSON path and
// the reason ("directions[3].signals[0].times[2]: 300 больше 255"); nothing is kept then.
std::unique_ptr<TProject> Load(const QJsonObject& json, const TWorkspace& workspace);
// The same from JSON text; text that is not a JSON object is refused with its position.
std::unique_ptr<TProject> LoadText(QByteArrayView text, const TWorkspace& workspace);

}  // namespace TextForm
