/*
 * Builds the project's inter-green matrix with InterGreenMatrix and prints it either as text or as
 * JSON. In text form it prints a square table of every row that takes part in a pair, then one
 * line for each pair that has a minimum. In JSON form every pair becomes one object. A pair with
 * negative Seconds has no minimum: it shows as a dash in the table, is left out of the detail
 * lines, and has null fields in JSON. PhaseNumber turns a pair's list and index into the phase's
 * own number.
 */
#include "cli/InterGreenCommand.h"

#include "check/Finding.h"
#include "check/InterGreen.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>
#include <set>

namespace {

// The number of the phase the transition leaves; the all-red phase has none of its own.
int PhaseNumber(const TProject& project, const TInterGreen& pair) {
    // The -1 is printed as it stands in the text detail line and in the JSON "phase" field.
    if (pair.Phase < 0) return -1;
    return ListOfKind(project, pair.List)[pair.Phase]->Number();
}

void PrintTable(const TProject& project, const std::vector<TInterGreen>& matrix,
                QTextStream& out) {
    const TDirectionList& directions = project.Directions();
    // A std::set keeps the rows unique and in ascending order, so the header and the row labels
    // follow the same order. If an ordered pair occurs twice, its later entry overwrites the
    // earlier cell.
    std::set<int> rows;
    std::map<std::pair<int, int>, const TInterGreen*> cells;
    for (const TInterGreen& pair : matrix) {
        rows.insert(pair.From);
        rows.insert(pair.To);
        cells[{pair.From, pair.To}] = &pair;
    }
    out << "из \\ в";
    for (int to : rows) out << '\t' << directions.RowName(to);
    out << '\n';
    for (int from : rows) {
        out << directions.RowName(from);
        for (int to : rows) {
            const auto cell = cells.find({from, to});
            out << '\t';
            // Three marks: "·" for a pair absent from the matrix (the rows do not conflict), a
            // dash for a conflict without a minimum, otherwise the seconds.
            if (cell == cells.end())
                out << "·";
            else if (cell->second->Seconds < 0)
                out << "—";
            else
                out << cell->second->Seconds;
        }
        out << '\n';
    }
    // Each detail line names the list key and the phase the minimum comes from, for example "1 →
    // 3: 4 с (work, после фазы 2)".
    for (const TInterGreen& pair : matrix) {
        if (pair.Seconds < 0) continue;
        out << directions.RowName(pair.From) << " → " << directions.RowName(pair.To) << ": "
            << pair.Seconds << " с (" << ListKey(pair.List) << ", после фазы "
            << PhaseNumber(project, pair) << ")\n";
    }
}

}  // namespace

int PrintInterGreen(const TProject& project, bool json, QTextStream& out) {
    const std::vector<TInterGreen> matrix = InterGreenMatrix(project);
    if (!json) {
        if (matrix.empty())
            out << "конфликтов нет\n";
        else
            PrintTable(project, matrix, out);
        return 0;
    }
    const TDirectionList& directions = project.Directions();
    QJsonArray pairs;
    for (const TInterGreen& pair : matrix) {
        // One flag decides all three fields, so seconds, list and phase are either all present or
        // all null.
        const bool found = pair.Seconds >= 0;
        pairs.append(QJsonObject{
            {"from", directions.RowName(pair.From)},
            {"to", directions.RowName(pair.To)},
            {"seconds", found ? QJsonValue(pair.Seconds) : QJsonValue()},
            {"list", found ? QJsonValue(ListKey(pair.List)) : QJsonValue()},
            {"phase", found ? QJsonValue(PhaseNumber(project, pair)) : QJsonValue()}});
    }
    // An empty matrix still gives a valid document, "[]"; only the text form prints its own
    // message for that case.
    out << QJsonDocument(pairs).toJson(QJsonDocument::Indented);
    return 0;
}
