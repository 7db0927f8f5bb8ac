#pragma once

// The pop-up as designed, in twips (15 twips to a pixel at 96 dpi).
namespace popup::design {

struct Box {
    int left, top, width, height;
};

inline constexpr int FormWidth = 3615;  // [241 px]
inline constexpr int FormHeight = 5160; // [344 px]

inline constexpr Box lblTalk{480, 1320, 2535, 255};
inline constexpr Box lblVelmora{480, 1680, 2775, 1095};
inline constexpr Box lblReg{600, 3120, 2535, 255};
inline constexpr Box lblDate{240, 3920, 3375, 255};
inline constexpr Box lblWait{240, 4800, 375, 255};

inline constexpr int ButtonTop = 4440;
inline constexpr int ButtonSize = 480;
inline constexpr int pic_downLeft = 610;
inline constexpr int pic_newLeft = 1320;
inline constexpr int pic_aboutLeft = 2040;
inline constexpr int pic_settingLeft = 2760;

inline constexpr double FontPoints = 8.25;

// On Nowruz the speaker line goes down and the contributor line up by this much.
inline constexpr int NowruzShift = 100;

// The resting place: the right edge this far inside the work area's right edge.
inline constexpr int RightMargin = 100;
// The sliver the slide-in starts from.
inline constexpr int SliverHeight = 10;
// Growth or shrinking per slide tick.
inline constexpr int SlideStep = 20;

inline constexpr int SlideIntervalMs = 15;
inline constexpr int WaitIntervalMs = 1000;

// The background pictures are drawn for 96 dpi.
inline constexpr double PictureTwipsPerPixel = 15;

} // namespace popup::design
