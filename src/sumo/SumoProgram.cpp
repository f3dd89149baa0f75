/*
 * Turns a cycle timeline into SUMO traffic-light XML. A file is built by StartAdditional, then one
 * WriteLogic per program, then EndAdditional, which closes the root and the document. Write does
 * this for a single program after CheckTimeline, and Phases supplies the phase list that
 * WriteLogic writes.
 */
#include "sumo/SumoProgram.h"

#include "model/CycleTimeline.h"
#include "model/ZMRTypes.h"
#include "platform/Exception.h"
#include "platform/XmlText.h"

#include <QXmlStreamWriter>
#include <array>

namespace SumoProgram {

namespace {

// By signal state 0..11.
constexpr std::array<char, kSignalStateCount> kLetters = {'G', 'G', 'G', 'y', 'r', 'r',
                                                          'r', 'u', 'G', 'r', 'o', 'O'};

QString StateString(const TTimelineInterval& interval) {
    QString state;
    state.reserve(int(interval.States.size()));
    // One letter per signal row, in row order, so position i of the state string is link index i.
    for (int signalState : interval.States) state += StateLetter(signalState);
    return state;
}

}  // namespace

QChar StateLetter(int state) {
    // A state outside the table is written as lamps off.
    return state >= 0 && state < kSignalStateCount ? QChar::fromLatin1(kLetters[size_t(state)])
                                                   : QChar(u'O');
}

bool IsValidId(const QString& id) {
    static const QString kRefused = QStringLiteral(" \t\n\r|\\;,'");
    // Any text that XmlText::Clean would change is refused, so an accepted id is written back
    // unchanged.
    if (id.isEmpty() || XmlText::Clean(id) != id) return false;
    for (QChar c : id)
        if (kRefused.contains(c)) return false;
    return true;
}

void CheckTimeline(const TCycleTimeline& timeline) {
    if (timeline.Rows().empty())
        throw Exception(QStringLiteral("В проекте нет ни одного сигнала"));
    if (timeline.TotalSeconds() == 0)
        throw Exception(QStringLiteral("Цикл не длится ни секунды"));
}

void StartAdditional(QXmlStreamWriter& xml) {
    // Auto-formatting with a four-space indent puts each element on its own line.
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("additional"));
    xml.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"),
                       QStringLiteral("xsi"));
    xml.writeAttribute(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"),
                       QStringLiteral("noNamespaceSchemaLocation"),
                       QStringLiteral("http://sumo.dlr.de/xsd/additional_file.xsd"));
}

void EndAdditional(QXmlStreamWriter& xml) {
    xml.writeEndElement();
    xml.writeEndDocument();
}

void WriteLogic(QXmlStreamWriter& xml, const TCycleTimeline& timeline, const QString& id,
                const QString& programID, const std::vector<TSumoPhase>& phases, qint64 offset) {
    xml.writeStartElement(QStringLiteral("tlLogic"));
    xml.writeAttribute(QStringLiteral("id"), id);
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("static"));
    // The programID passes through XmlText::Clean, while the junction id is written as given.
    xml.writeAttribute(QStringLiteral("programID"), XmlText::Clean(programID));
    // The offset is 0 unless the caller supplies one; SumoCalendar passes the switch time within
    // the cycle.
    xml.writeAttribute(QStringLiteral("offset"), QString::number(offset));
    for (const TSumoPhase& phase : phases) {
        xml.writeEmptyElement(QStringLiteral("phase"));
        xml.writeAttribute(QStringLiteral("duration"), QString::number(phase.Duration));
        xml.writeAttribute(QStringLiteral("state"), phase.State);
    }
    for (size_t link = 0; link < timeline.Rows().size(); ++link) {
        xml.writeEmptyElement(QStringLiteral("param"));
        // Keys run link0, link1, … by row index, matching the letters of each state.
        xml.writeAttribute(QStringLiteral("key"), QStringLiteral("link%1").arg(link));
        xml.writeAttribute(QStringLiteral("value"), XmlText::Clean(timeline.Rows()[link].Name));
    }
    xml.writeEndElement();
}

std::vector<TSumoPhase> Phases(const TCycleTimeline& timeline) {
    std::vector<TSumoPhase> phases;
    for (const TTimelineInterval& interval : timeline.Intervals())
        if (interval.Length > 0) phases.push_back({interval.Length, StateString(interval)});
    return phases;
}

QByteArray Write(const TCycleTimeline& timeline, const QString& id, const QString& programID) {
    // Checked first, so a refused timeline throws before any bytes exist.
    CheckTimeline(timeline);
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    StartAdditional(xml);
    WriteLogic(xml, timeline, id, programID, Phases(timeline));
    EndAdditional(xml);
    return bytes;
}

}  // namespace SumoProgram
