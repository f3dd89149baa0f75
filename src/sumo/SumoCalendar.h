#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

class TProject;

// The plans of a project over a period as SUMO programs: one static <tlLogic> per cycle the
// plans run in the period (a work cycle as its timeline; ЖМ as yellow flashing, SUMO's 'o'; ОС
// as lamps off, 'O'), and a <WAUT> that starts the cycle running at 00:00 of the first day and
// switches at every change of cycle the plans make, its times in seconds from that moment
// (refTime 0), with a <wautJunction> binding it to the junction.
namespace SumoCalendar {

// Program ids are the cycles' names with what SUMO refuses in an id (blanks and the like)
// turned into '_', made unique by "_2", "_3", … in the order the programs are written.
QByteArray Write(const TProject& project, QDate first, int days, const QString& id);

}  // namespace SumoCalendar
