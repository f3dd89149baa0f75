#pragma once

#include <QString>
#include <QStringList>

class TProject;

// The edits of the design data window, each a change the document runs as one step. A value
// is typed as text: a number with a comma or a point, or nothing to go back to the default.
// Throws Exception with the text to show; the project is then as it was.
namespace DesignEdits {

// The columns of the rows table; the volumes of the periods follow the last one.
enum TRowColumn { rcSpeed, rcClass, rcWidth, rcSaturationFlow, rcCrossingLength, rcFirstVolume };
// The columns of the pairs table.
enum TPairColumn { pcClearingDistance, pcEnteringDistance, pcFixedInterGreen };
// The columns of the periods table.
enum TPeriodColumn { prName, prFrom, prTo, prCycle };

// The words of the movement classes as the class column offers them, the default first (empty).
QStringList ClassChoices();

void SetPlanScale(TProject& project, const QString& text);
void SetRowValue(TProject& project, int row, int column, const QString& text);
void SetPairValue(TProject& project, int clearingRow, int enteringRow, int column,
                  const QString& text);
// A new period after the last one, named "Период N" with the first free N, 07:00–09:00.
void AddPeriod(TProject& project);
void SetPeriodValue(TProject& project, int period, int column, const QString& text);
void DeletePeriod(TProject& project, int period);

}  // namespace DesignEdits
