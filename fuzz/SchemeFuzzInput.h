#pragma once

#include <QByteArray>
#include <QByteArrayView>

class TWorkspace;

// The scheme fuzzer's input: a little-endian word with the length of the plan picture, the
// picture's bytes, and the scheme block in the rest.
namespace SchemeFuzzInput {

struct TParts {
    QByteArray Picture;
    QByteArray Block;
};

TParts Split(QByteArrayView input);
QByteArray Join(const TParts& parts);

// A project file of six signal rows holding the parts as its plan picture and scheme block
// (each left out when empty), with its CRC made good.
QByteArray MakeFile(const TWorkspace& workspace, const TParts& parts);

}  // namespace SchemeFuzzInput
