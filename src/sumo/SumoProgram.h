#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <vector>

class QXmlStreamWriter;
class TCycleTimeline;

// A cycle as a signal program of the SUMO traffic simulator: an <additional> file with one
// static <tlLogic>, one <phase> per step of the timeline that lasts (zero-length steps left
// out) and one state letter per signal row, the link index being the row.
namespace SumoProgram {

// SUMO's letter for a signal state: G for the green states, y yellow, u red with yellow, r the
// red states, o yellow flashing, O lamps off.
QChar StateLetter(int state);

// Whether SUMO takes the text as an id: not empty, no blank, '|', '\', ';', ',' or ''', and
// nothing XML cannot hold.
bool IsValidId(const QString& id);

// Each link index also gets a <param> naming its signal row ("link0" = "1Т"), so that the
// links of a junction can be matched to the rows. Throws Exception when the timeline has no
// signal row or lasts no time: SUMO takes neither.
QByteArray Write(const TCycleTimeline& timeline, const QString& id, const QString& programID);

// The parts of a program file, for files of several programs.
struct TSumoPhase {
    int Duration;
    QString State;
};
// Throws Exception for a timeline SUMO would refuse, as Write does.
void CheckTimeline(const TCycleTimeline& timeline);
void StartAdditional(QXmlStreamWriter& xml);
void EndAdditional(QXmlStreamWriter& xml);
// The timeline's steps that last, as SUMO phases.
std::vector<TSumoPhase> Phases(const TCycleTimeline& timeline);
// One <tlLogic> with the given phases, and the link names of the timeline's rows.
void WriteLogic(QXmlStreamWriter& xml, const TCycleTimeline& timeline, const QString& id,
                const QString& programID, const std::vector<TSumoPhase>& phases, qint64 offset = 0);

}  // namespace SumoProgram
