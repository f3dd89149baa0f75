/*
 * Splits a fuzzer input into a picture and a scheme block, joins them back in the same layout for
 * seed files, and places them in a project file. Split and Join agree on a two-byte little-endian
 * picture length. Join clamps it to 65535, and Split clamps it to the bytes present.
 */
#include "SchemeFuzzInput.h"

#include "model/Workspace.h"
#include "platform/ByteStream.h"
#include "projectfile/Kermit16CRC.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/ProjectFileLayout.h"

#include <algorithm>

namespace SchemeFuzzInput {

TParts Split(QByteArrayView input) {
    // With under two bytes there is no length, and the whole input becomes the block.
    if (input.size() < 2) return {{}, input.toByteArray()};
    // The length is little-endian: bytes 0x10 0x01 give 0x0110 = 272.
    const int length = static_cast<uint8_t>(input[0]) | (static_cast<uint8_t>(input[1]) << 8);
    const QByteArrayView rest = input.sliced(2);
    // A length past the end takes all the remaining bytes as the picture and leaves the block
    // empty.
    const qsizetype picture = std::min<qsizetype>(length, rest.size());
    return {rest.first(picture).toByteArray(), rest.sliced(picture).toByteArray()};
}

QByteArray Join(const TParts& parts) {
    QByteArray input;
    // A picture over 65535 bytes is cut to its first 65535, and the block follows straight after.
    const auto length = static_cast<uint16_t>(std::min<qsizetype>(parts.Picture.size(), 0xFFFF));
    input.append(static_cast<char>(length & 0xFF)).append(static_cast<char>(length >> 8));
    return input + parts.Picture.left(length) + parts.Block;
}

QByteArray MakeFile(const TWorkspace& workspace, const TParts& parts) {
    using namespace ProjectFileLayout;
    // Built on the first call only, with that call's workspace. chopped(2) drops the CRC, so that
    // parts can follow.
    static const QByteArray base = [&workspace] {
        auto project = workspace.CreateProject();
        for (int kind : {skTransport, skWalkman, skTramLeft, skArrow})
            project->Directions().AddDirection(kind);
        return ProjectFile::Write(*project).chopped(2);
    }();
    TByteWriter file;
    file.Bytes(base);
    if (!parts.Picture.isEmpty()) {
        // The picture starts where the base ends; its offset and size go into the header.
        file.PatchU32(hfPicture, static_cast<uint32_t>(file.Position()));
        file.PatchU32(hfPictureSize, static_cast<uint32_t>(parts.Picture.size()));
        file.Bytes(parts.Picture);
    }
    if (!parts.Block.isEmpty()) {
        file.PatchU32(hfScheme, static_cast<uint32_t>(file.Position()));
        file.Bytes(parts.Block);
    }
    // The CRC covers every byte written, and it is appended last.
    const uint16_t crc = Kermit16CRC(file.Data());
    file.U16(crc);
    return file.Data();
}

}  // namespace SchemeFuzzInput
