#pragma once

#include <QImage>
#include <array>
#include <cstddef>

// The image lists of the two windows. Their pictures are drawn from this module's SVGs when the
// program is built (icons/DrawIcons.cpp); which index means what is in ImageIndexes.h.
enum class TImageListId {
    ImageList1,     // main window commands, 24 x 24
    ilTrends,       // lamps, tact states, signal kinds and output marks, 16 x 16
    ilPopupTrends,  // the add-direction menu, 16 x 16
    ilPhases,       // signal states in phase grids, drawn stretched, 16 x 16
    ilAnchor,       // plan trees and their menus, 16 x 16
    TrendImages,    // scheme tree: trajectory points, trajectories and labels, 16 x 16
    ilScheme,       // scheme window commands, 24 x 24
};

struct TImageListInfo {
    TImageListId id;
    const char* name;  // the folder of its SVGs among the resources, ":/icons/NAME/INDEX.svg"
    int side;
    int count;
};

inline constexpr std::array kImageLists{
    TImageListInfo{TImageListId::ImageList1, "ImageList1", 24, 15},
    TImageListInfo{TImageListId::ilTrends, "ilTrends", 16, 29},
    TImageListInfo{TImageListId::ilPopupTrends, "ilPopupTrends", 16, 8},
    TImageListInfo{TImageListId::ilPhases, "ilPhases", 16, 7},
    TImageListInfo{TImageListId::ilAnchor, "ilAnchor", 16, 8},
    TImageListInfo{TImageListId::TrendImages, "TrendImages", 16, 24},
    TImageListInfo{TImageListId::ilScheme, "ilScheme", 24, 7},
};

// The drawn pictures, one resource for all lists: each list in the table's order, first a byte
// per index telling whether it has a picture, then every index's picture (transparent where it
// has none) as rows of pixels in this format, in the byte order of the machine that built it.
namespace DrawnPictures {

inline constexpr char kResource[] = ":/drawn-icons/pictures";
inline constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

constexpr qsizetype PictureBytes(const TImageListInfo& list) {
    return qsizetype(list.side) * list.side * 4;
}

constexpr qsizetype ListBytes(const TImageListInfo& list) {
    return list.count * (1 + PictureBytes(list));
}

// Where an index's picture starts in its list's part.
constexpr qsizetype PictureAt(const TImageListInfo& list, int index) {
    return list.count + index * PictureBytes(list);
}

}  // namespace DrawnPictures
