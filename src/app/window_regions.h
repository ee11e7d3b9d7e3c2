#pragma once

#include <QRect>
#include <array>
#include <string_view>

namespace irx::app {

// Where each region of the main window sits on its canvas, by the object name it carries. The
// window places its regions from this table, and its test checks them against it, so that a
// region moves in one place.
struct WindowRegion {
    std::string_view objectName;
    QRect place;
};

namespace region {
inline constexpr WindowRegion kConnect{"Panel2", {414, 2, 119, 27}};
inline constexpr WindowRegion kExit{"Panel3", {536, 2, 81, 27}};
inline constexpr WindowRegion kReplica{"Panel4", {2, 30, 615, 289}};
inline constexpr WindowRegion kRecordingBar{"Panel7", {2, 320, 615, 33}};
inline constexpr WindowRegion kGrid{"DBGrid1", {0, 348, 617, 177}};
// Reached by scrolling down and right.
inline constexpr WindowRegion kSetFeature{"SetFeature", {698, 694, 59, 33}};
}  // namespace region

inline constexpr std::array kWindowRegions = {region::kConnect, region::kExit,
                                              region::kReplica, region::kRecordingBar,
                                              region::kGrid,    region::kSetFeature};

}  // namespace irx::app
