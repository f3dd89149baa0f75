#include "sumo/SumoCalendar.h"

#include "sumo/SumoProgram.h"
#include "model/CycleTimeline.h"
#include "model/PlanCalendar.h"
#include "model/Project.h"
#include "model/ZMRTypes.h"
#include "platform/Exception.h"

#include <QXmlStreamWriter>
#include <algorithm>
#include <map>
#include <vector>

namespace SumoCalendar {

namespace {

// A flashing or dark program never changes: one phase of a minute repeated.
constexpr int kSteadyPhaseSeconds = 60;

QString ValidId(const QString& name) {
    QString id;
    for (QChar c : name) id += SumoProgram::IsValidId(QString(c)) ? c : QChar(u'_');
    return id.isEmpty() ? QStringLiteral("_") : id;
}

int WorkCycleIndex(const TCycles& cycles, const TCycle* cycle) {
    for (int index = 0; index < cycles.CycleCount(); ++index)
        if (cycles.Cycles(index) == cycle) return index;
    return -1;
}

// SUMO runs a static program in step with its clock and offset, whenever it is switched to:
// for a cycle to start with its first phase at a switch, the program's offset is the switch
// time within the cycle. A cycle switched to again at another point of its length gets a
// program of its own, the same phases under another offset.
struct TProgram {
    const TCycle* cycle;
    qint64 offset;
    QString programID;
    std::vector<SumoProgram::TSumoPhase> phases;
};

std::vector<SumoProgram::TSumoPhase> CyclePhases(const TProject& project, const TCycle* cycle,
                                                 int rows) {
    const TCycles& cycles = project.Cycles();
    if (cycle == &cycles.JMCycle())
        return {
            {kSteadyPhaseSeconds, QString(rows, SumoProgram::StateLetter(ssYellowFlashingMode))}};
    if (cycle == &cycles.OSCycle())
        return {{kSteadyPhaseSeconds, QString(rows, SumoProgram::StateLetter(ssLampsOff))}};
    const TCycleTimeline timeline(project.Phases().WorkList(), WorkCycleIndex(cycles, cycle));
    SumoProgram::CheckTimeline(timeline);
    return SumoProgram::Phases(timeline);
}

qint64 Length(const std::vector<SumoProgram::TSumoPhase>& phases) {
    qint64 length = 0;
    for (const SumoProgram::TSumoPhase& phase : phases) length += phase.Duration;
    return length;
}

// The program of each switch, in the order they are first needed.
std::vector<TProgram> Programs(const TProject& project,
                               const std::vector<PlanCalendar::TSwitch>& switches, int rows,
                               std::vector<size_t>& programOfSwitch) {
    std::vector<TProgram> programs;
    std::map<QString, int> taken;
    for (const PlanCalendar::TSwitch& at : switches) {
        std::vector<SumoProgram::TSumoPhase> phases = CyclePhases(project, at.Cycle, rows);
        const qint64 offset = at.Second % Length(phases);
        const auto same = std::find_if(programs.begin(), programs.end(), [&](const TProgram& p) {
            return p.cycle == at.Cycle && p.offset == offset;
        });
        if (same != programs.end()) {
            programOfSwitch.push_back(size_t(same - programs.begin()));
            continue;
        }
        const QString base = ValidId(at.Cycle->Name());
        const int seen = ++taken[base];
        programOfSwitch.push_back(programs.size());
        programs.push_back({at.Cycle, offset,
                            seen == 1 ? base : QStringLiteral("%1_%2").arg(base).arg(seen),
                            std::move(phases)});
    }
    return programs;
}

}  // namespace

QByteArray Write(const TProject& project, QDate first, int days, const QString& id) {
    const std::vector<PlanCalendar::TSwitch> switches =
        PlanCalendar::Switches(project.Plans(), project.Cycles().OSCycle(), first, days);
    // The rows and their names are the same in every cycle.
    const TCycleTimeline rowsOnly(project.Phases().WorkList(), -1);
    if (rowsOnly.Rows().empty())
        throw Exception(QStringLiteral("В проекте нет ни одного сигнала"));
    std::vector<size_t> programOfSwitch;
    const std::vector<TProgram> programs =
        Programs(project, switches, int(rowsOnly.Rows().size()), programOfSwitch);

    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    SumoProgram::StartAdditional(xml);
    for (const TProgram& program : programs)
        SumoProgram::WriteLogic(xml, rowsOnly, id, program.programID, program.phases,
                                program.offset);
    const QString waut = id + QStringLiteral("_plans");
    xml.writeStartElement(QStringLiteral("WAUT"));
    xml.writeAttribute(QStringLiteral("refTime"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("id"), waut);
    xml.writeAttribute(QStringLiteral("startProg"), programs[programOfSwitch.front()].programID);
    for (size_t index = 1; index < switches.size(); ++index) {
        xml.writeEmptyElement(QStringLiteral("wautSwitch"));
        xml.writeAttribute(QStringLiteral("time"), QString::number(switches[index].Second));
        xml.writeAttribute(QStringLiteral("to"), programs[programOfSwitch[index]].programID);
    }
    xml.writeEndElement();
    xml.writeEmptyElement(QStringLiteral("wautJunction"));
    xml.writeAttribute(QStringLiteral("wautID"), waut);
    xml.writeAttribute(QStringLiteral("junctionID"), id);
    SumoProgram::EndAdditional(xml);
    return bytes;
}

}  // namespace SumoCalendar
