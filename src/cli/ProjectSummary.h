#pragma once

#include <QString>

class TProject;

// A readable summary of a project, for people and scripts.
QString ProjectSummary(const TProject& project);
