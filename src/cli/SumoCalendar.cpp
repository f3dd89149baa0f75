/*
 * Writes a SUMO additional file for one junction over a period. PlanCalendar::Switches gives the
 * sequence of cycle switches. Programs turns each distinct cycle into one traffic-light program
 * with a unique ID. Write emits one logic element per program, then a WAUT that starts with the
 * first switch's program and switches at the second of each later switch. A wautJunction ties that
 * WAUT to the junction ID. The two steady cycles, JMCycle and OSCycle, become a single 60-second
 * phase with one state letter on every row. Every other cycle is built from the work phase list's
 * timeline.
 */
#include "cli/SumoCalendar.h"

#include "cli/SumoProgram.h"
#include "model/CycleTimeline.h"
#include "model/PlanCalendar.h"
#include "model/Project.h"
#include "platform/Exception.h"

#include <QXmlStreamWriter>
#include <algorithm>
#include <map>
#include <vector>

namespace SumoCalendar {

namespace {

// A flashing or dark program never changes: one phase of a minute repeated.
constexpr int kSteadyPhaseSeconds = 60;

// Each character that IsValidId rejects as a one-character ID is replaced by '_'. An empty name
// gives "_", so the ID is never empty.
QString ValidId(const QString& name) {
    QString id;
    for (QChar c : name) id += SumoProgram::IsValidId(QString(c)) ? c : QChar(u'_');
    return id.isEmpty() ? QStringLiteral("_") : id;
}

// Finds the cycle by pointer identity in the cycle list; -1 means it is not one of the listed
// cycles.
int WorkCycleIndex(const TCycles& cycles, const TCycle* cycle) {
    for (int index = 0; index < cycles.CycleCount(); ++index)
        if (cycles.Cycles(index) == cycle) return index;
    return -1;
}

struct TProgram {
    const TCycle* cycle;
    QString programID;
    std::vector<SumoProgram::TSumoPhase> phases;
};

// The programs in the order their cycles first run in the period.
std::vector<TProgram> Programs(const TProject& project,
                               const std::vector<PlanCalendar::TSwitch>& switches,
                               const TCycleTimeline& rowsOnly) {
    std::vector<TProgram> programs;
    std::map<QString, int> taken;
    const TCycles& cycles = project.Cycles();
    const int rows = int(rowsOnly.Rows().size());
    // The list is deduplicated by cycle pointer, so each cycle gets one program, in the order of
    // its first switch.
    for (const PlanCalendar::TSwitch& at : switches) {
        if (std::any_of(programs.begin(), programs.end(),
                        [&at](const TProgram& p) { return p.cycle == at.Cycle; }))
            continue;
        const QString base = ValidId(at.Cycle->Name());
        // Names that become equal after cleaning are numbered. Cycles named "A b" and "A_b" both
        // clean to "A_b", so they get the IDs "A_b" and "A_b_2".
        const int seen = ++taken[base];
        TProgram program{
            at.Cycle, seen == 1 ? base : QStringLiteral("%1_%2").arg(base).arg(seen), {}};
        if (at.Cycle == &cycles.JMCycle()) {
            // All rows get the same state letter, one built from code 10 for JMCycle and one from
            // code 11 for OSCycle.
            program.phases = {{kSteadyPhaseSeconds, QString(rows, SumoProgram::StateLetter(10))}};
        } else if (at.Cycle == &cycles.OSCycle()) {
            program.phases = {{kSteadyPhaseSeconds, QString(rows, SumoProgram::StateLetter(11))}};
        } else {
            // The timeline is checked by SumoProgram::CheckTimeline before its phases become the
            // program.
            const TCycleTimeline timeline(project.Phases().WorkList(),
                                          WorkCycleIndex(cycles, at.Cycle));
            SumoProgram::CheckTimeline(timeline);
            program.phases = SumoProgram::Phases(timeline);
        }
        programs.push_back(std::move(program));
    }
    return programs;
}

}  // namespace

QByteArray Write(const TProject& project, QDate first, int days, const QString& id) {
    const std::vector<PlanCalendar::TSwitch> switches =
        PlanCalendar::Switches(project.Plans(), project.Cycles().OSCycle(), first, days);
    // The rows and their names are the same in every cycle.
    const TCycleTimeline rowsOnly(project.Phases().WorkList(), -1);
    // Throws before any XML is written, because a program with no rows would have empty states.
    if (rowsOnly.Rows().empty())
        throw Exception(QStringLiteral("zmr3-cli: the project has no signal row to control"));
    const std::vector<TProgram> programs = Programs(project, switches, rowsOnly);
    // The lookup always finds a program, because Programs built one for every cycle in these same
    // switches.
    const auto programOf = [&programs](const TCycle* cycle) {
        return std::find_if(programs.begin(), programs.end(),
                            [cycle](const TProgram& p) { return p.cycle == cycle; })
            ->programID;
    };

    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    SumoProgram::StartAdditional(xml);
    for (const TProgram& program : programs)
        SumoProgram::WriteLogic(xml, rowsOnly, id, program.programID, program.phases);
    const QString waut = id + QStringLiteral("_plans");
    xml.writeStartElement(QStringLiteral("WAUT"));
    xml.writeAttribute(QStringLiteral("refTime"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("id"), waut);
    // The first switch gives the starting program; each later switch becomes a wautSwitch at its
    // Second, measured from refTime 0.
    xml.writeAttribute(QStringLiteral("startProg"), programOf(switches.front().Cycle));
    for (size_t index = 1; index < switches.size(); ++index) {
        xml.writeEmptyElement(QStringLiteral("wautSwitch"));
        xml.writeAttribute(QStringLiteral("time"), QString::number(switches[index].Second));
        xml.writeAttribute(QStringLiteral("to"), programOf(switches[index].Cycle));
    }
    xml.writeEndElement();
    // Binds the WAUT to the junction whose ID also names the logic elements and the WAUT itself.
    xml.writeEmptyElement(QStringLiteral("wautJunction"));
    xml.writeAttribute(QStringLiteral("wautID"), waut);
    xml.writeAttribute(QStringLiteral("junctionID"), id);
    SumoProgram::EndAdditional(xml);
    return bytes;
}

}  // namespace SumoCalendar
