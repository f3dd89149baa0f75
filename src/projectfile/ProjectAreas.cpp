/*
 * Tells which areas of a project differ between two project files by comparing their bytes block
 * by block. Blocks finds each block's extent from the header's offsets: a block runs from its
 * offset to the next larger offset, or to the CRC when no offset is larger. ChangedAreas then
 * compares matching slices and the header's value fields, and adds the area of each one that
 * differs.
 */
#include "projectfile/ProjectAreas.h"

#include "projectfile/ProjectFileLayout.h"

#include <QtEndian>
#include <algorithm>
#include <utility>
#include <vector>

namespace ProjectFile {

namespace {

using namespace ProjectFileLayout;

// The header fields holding the offset of a block, and the area of each block.
constexpr std::pair<HeaderField, TArea> kBlocks[] = {
    {hfControllers, paControllers}, {hfDirections, paSignalRows}, {hfConflicts, paConflicts},
    {hfWorkPhases, paPhases},       {hfCallPhases1, paPhases},    {hfCycles, paCycles},
    {hfDayPlans, paPlans},          {hfWeekPlans, paPlans},       {hfYearPlan, paPlans},
    {hfPicture, paScheme},          {hfScheme, paScheme},         {hfDispatcherPhases, paPhases},
    {hfPhaseNumbers, paPhases},     {hfCallPhases2, paPhases},    {hfTransitionTimes, paSignalRows},
};

// Header fields that hold values rather than offsets.
struct TValueField {
    int offset;
    int length;
    TAreas areas;
};
constexpr TValueField kValues[] = {
    {hfSystemID, 1, paSettings},
    {hfName, kNameFieldWidth, paSettings},
    {hfOptions, 2, paSettings},
    {hfAllRedTime, 1, paSettings},
    {hfCallDevice1, 4, TAreas(paSignalRows) | paPhases},
    {hfCallDevice2, 4, TAreas(paSignalRows) | paPhases},
};

constexpr int kCrcSize = 2;

struct TBlock {
    qsizetype begin;
    qsizetype end;
};

// Where each block of the file lies: from its offset to the next block's, or to the CRC.
bool Blocks(QByteArrayView file, std::vector<TBlock>& blocks) {
    // This check also keeps the header reads below inside the file.
    if (file.size() < kHeaderLength + kCrcSize) return false;
    const qsizetype dataEnd = file.size() - kCrcSize;
    std::vector<qsizetype> offsets;
    for (const auto& [field, area] : kBlocks) {
        const qsizetype offset = qFromLittleEndian<quint32>(file.data() + field);
        // Zero marks a missing block; any other offset must lie between the header's end and the
        // CRC.
        if (offset != 0 && (offset < kHeaderLength || offset > dataEnd)) return false;
        offsets.push_back(offset);
    }
    std::vector<qsizetype> sorted = offsets;
    std::sort(sorted.begin(), sorted.end());
    for (qsizetype offset : offsets) {
        if (offset == 0) {
            // A missing block is an empty slice, so a block present in only one file differs.
            blocks.push_back({0, 0});
            continue;
        }
        // Zeros sort first and are never the next offset. Blocks at one offset share the next
        // larger one as their end. For example, offsets 125, 300 and 300 give 125..300, then
        // 300..dataEnd twice.
        const auto next = std::upper_bound(sorted.begin(), sorted.end(), offset);
        blocks.push_back({offset, next == sorted.end() ? dataEnd : *next});
    }
    return true;
}

QByteArrayView Slice(QByteArrayView file, const TBlock& block) {
    return file.sliced(block.begin, block.end - block.begin);
}

}  // namespace

TAreas ChangedAreas(QByteArrayView before, QByteArrayView after) {
    std::vector<TBlock> blocksBefore;
    std::vector<TBlock> blocksAfter;
    if (!Blocks(before, blocksBefore) || !Blocks(after, blocksAfter)) return paEverything;
    TAreas changed;
    for (size_t i = 0; i < std::size(kBlocks); ++i)
        if (Slice(before, blocksBefore[i]) != Slice(after, blocksAfter[i]))
            changed |= kBlocks[i].second;
    // Both files hold a full header here, because Blocks has checked their sizes.
    for (const TValueField& field : kValues)
        if (before.sliced(field.offset, field.length) != after.sliced(field.offset, field.length))
            changed |= field.areas;
    return changed;
}

}  // namespace ProjectFile
