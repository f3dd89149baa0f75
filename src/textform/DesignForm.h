#pragma once

#include "textform/ProjectDiff.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <vector>

class TJsonNode;
class TProject;

// The project's design data as JSON: the "design" section of the text form, and the companion
// file beside the project file, which is that section with a format of its own. Rows and pairs
// are named by their row names ("2Т"), periods by their names.
namespace TextForm {

// The companion file's format name and version; a reader refuses a newer version.
QString DesignFormatName();
constexpr int kDesignFormatVersion = 1;

// A period's time of day, "07:30"; the end of the day is "24:00".
QString MinutesText(int minutes);

// The section; an empty object for a project with no design data.
QJsonObject DumpDesign(const TProject& project);
// Fills the project's (empty) design data from the section at `node`. Throws ETextForm naming
// the path of the first bad value ("design.rows[1].speed: 200 больше 150").
void LoadDesign(const TJsonNode& node, TProject& project);

// The companion file's text: indented, keys in a fixed order.
QByteArray DesignFileText(const TProject& project);
// Reads a companion file into the project, whose design data must be empty. On any error the
// design data stays empty and ETextForm says where the file is wrong.
void LoadDesignFile(QByteArrayView text, TProject& project);

// What differs between two design sections, in the editor's words.
std::vector<TDifference> CompareDesign(const QJsonObject& before, const QJsonObject& after);

}  // namespace TextForm
