// Where each sprite lies in its picture file, named by its role: generated from
// tools/assets/graphics/layout.py by make_graphics.py (do not edit; a test fails when the
// two differ).
#pragma once

#include <cstdint>

// clang-format off: one rectangle a line, as the generator writes them
struct SpriteRect {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

// help_page1.png
inline constexpr SpriteRect SpriteHelpPage1{0, 0, 360, 360};

// help_page2.png
inline constexpr SpriteRect SpriteHelpPage2{0, 0, 360, 360};

// help_page3.png
inline constexpr SpriteRect SpriteHelpPage3{0, 0, 360, 360};

// help_page4.png
inline constexpr SpriteRect SpriteHelpPage4{0, 0, 360, 360};

// help_page5.png
inline constexpr SpriteRect SpriteHelpPage5{0, 0, 360, 360};

// title_bg2.png
inline constexpr SpriteRect SpriteTitleBg2{0, 0, 360, 360};

// title_bg3.png
inline constexpr SpriteRect SpriteTitleBg3{0, 0, 360, 360};

// cursor.png
inline constexpr SpriteRect SpriteCursor0{0, 0, 58, 39};
inline constexpr SpriteRect SpriteCursor1{58, 0, 58, 39};
inline constexpr SpriteRect SpriteCursor2{116, 0, 58, 39};
inline constexpr SpriteRect SpriteCursor3{174, 0, 58, 39};
inline constexpr SpriteRect SpriteCursor4{232, 0, 58, 39};
inline constexpr SpriteRect SpriteCursor5{290, 0, 58, 39};

// simple_help.png
inline constexpr SpriteRect SpriteControlsGuide{0, 0, 269, 79};

// title_graph3.png
inline constexpr SpriteRect SpriteLogo{0, 0, 252, 46};
inline constexpr SpriteRect SpriteLogoGlow{0, 46, 264, 58};
inline constexpr SpriteRect SpriteMenuNormalGame{0, 104, 128, 29};
inline constexpr SpriteRect SpriteMenuLongGame{0, 133, 140, 29};
inline constexpr SpriteRect SpriteMenuQuit{0, 161, 72, 29};
inline constexpr SpriteRect SpriteMenuHelp{0, 189, 86, 38};

// Field2.png
inline constexpr SpriteRect SpriteField{0, 0, 360, 360};

// S_num.png
inline constexpr SpriteRect SpriteSmall0{0, 0, 13, 13};
inline constexpr SpriteRect SpriteSmall1{13, 0, 13, 13};
inline constexpr SpriteRect SpriteSmall2{26, 0, 13, 13};
inline constexpr SpriteRect SpriteSmall3{39, 0, 13, 13};
inline constexpr SpriteRect SpriteSmall4{52, 0, 13, 13};
inline constexpr SpriteRect SpriteSmall5{65, 0, 13, 13};
inline constexpr SpriteRect SpriteSmall6{78, 0, 13, 13};
inline constexpr SpriteRect SpriteSmall7{91, 0, 13, 13};
inline constexpr SpriteRect SpriteSmall8{104, 0, 13, 13};
inline constexpr SpriteRect SpriteSmall9{117, 0, 13, 13};
inline constexpr SpriteRect SpriteSmallMinus{130, 0, 13, 13};
inline constexpr SpriteRect SpriteSmallPlus{143, 0, 13, 13};

// game_design.png
inline constexpr SpriteRect SpriteHeadingGetReady{0, 0, 235, 27};
inline constexpr SpriteRect SpriteHeadingResult{0, 27, 218, 27};
inline constexpr SpriteRect SpriteLabelScoreHud{0, 54, 81, 27};
inline constexpr SpriteRect SpriteLabelTimeHud{0, 81, 80, 27};
inline constexpr SpriteRect SpriteWarningMarker{99, 57, 15, 25};
inline constexpr SpriteRect SpriteBannerOuch{158, 54, 77, 57};
inline constexpr SpriteRect SpriteBannerBonus{0, 108, 134, 27};
inline constexpr SpriteRect SpriteLabelDiscard{0, 135, 88, 27};
inline constexpr SpriteRect SpriteLabelTimeBonus{0, 162, 164, 27};
inline constexpr SpriteRect SpriteLabelClearBonus{0, 189, 164, 27};
inline constexpr SpriteRect SpriteLabelScoreResult{0, 216, 128, 27};
inline constexpr SpriteRect SpritePlace1st{0, 243, 28, 27};
inline constexpr SpriteRect SpritePlace2nd{28, 243, 28, 27};
inline constexpr SpriteRect SpritePlace3rd{56, 243, 28, 27};
inline constexpr SpriteRect SpritePromptEnterResult{0, 270, 208, 33};
inline constexpr SpriteRect SpritePromptEnterRanking{0, 303, 203, 35};
inline constexpr SpriteRect SpriteHeadingRanking{0, 338, 220, 29};
inline constexpr SpriteRect SpriteLabelNewRecord{0, 367, 139, 30};
inline constexpr SpriteRect SpriteRecordStar{140, 367, 15, 30};
inline constexpr SpriteRect SpriteBannerTimeUp{0, 397, 137, 79};
inline constexpr SpriteRect SpriteLabelNotSaved{137, 397, 92, 12};

// chara3.png
inline constexpr SpriteRect SpriteCharaDownWalk0{0, 0, 30, 40};
inline constexpr SpriteRect SpriteCharaDownWalk1{30, 0, 30, 40};
inline constexpr SpriteRect SpriteCharaDownWalk2{60, 0, 30, 40};
inline constexpr SpriteRect SpriteCharaDownWalk3{90, 0, 30, 40};
inline constexpr SpriteRect SpriteCharaDownBite{120, 0, 30, 40};
inline constexpr SpriteRect SpriteSuctionDown0{150, 0, 30, 40};
inline constexpr SpriteRect SpriteSuctionDown1{180, 0, 30, 40};
inline constexpr SpriteRect SpriteSuctionDown2{210, 0, 30, 40};
inline constexpr SpriteRect SpriteSuctionDown3{240, 0, 30, 40};
inline constexpr SpriteRect SpriteCharaLeftWalk0{0, 40, 30, 40};
inline constexpr SpriteRect SpriteCharaLeftWalk1{30, 40, 30, 40};
inline constexpr SpriteRect SpriteCharaLeftWalk2{60, 40, 30, 40};
inline constexpr SpriteRect SpriteCharaLeftWalk3{90, 40, 30, 40};
inline constexpr SpriteRect SpriteCharaLeftBite{120, 40, 30, 40};
inline constexpr SpriteRect SpriteSuctionLeft0{150, 40, 30, 40};
inline constexpr SpriteRect SpriteSuctionLeft1{180, 40, 30, 40};
inline constexpr SpriteRect SpriteSuctionLeft2{210, 40, 30, 40};
inline constexpr SpriteRect SpriteSuctionLeft3{240, 40, 30, 40};
inline constexpr SpriteRect SpriteCharaRightWalk0{0, 80, 30, 40};
inline constexpr SpriteRect SpriteCharaRightWalk1{30, 80, 30, 40};
inline constexpr SpriteRect SpriteCharaRightWalk2{60, 80, 30, 40};
inline constexpr SpriteRect SpriteCharaRightWalk3{90, 80, 30, 40};
inline constexpr SpriteRect SpriteCharaRightBite{120, 80, 30, 40};
inline constexpr SpriteRect SpriteSuctionRight0{150, 80, 30, 40};
inline constexpr SpriteRect SpriteSuctionRight1{180, 80, 30, 40};
inline constexpr SpriteRect SpriteSuctionRight2{210, 80, 30, 40};
inline constexpr SpriteRect SpriteSuctionRight3{240, 80, 30, 40};
inline constexpr SpriteRect SpriteCharaUpWalk0{0, 120, 30, 40};
inline constexpr SpriteRect SpriteCharaUpWalk1{30, 120, 30, 40};
inline constexpr SpriteRect SpriteCharaUpWalk2{60, 120, 30, 40};
inline constexpr SpriteRect SpriteCharaUpWalk3{90, 120, 30, 40};
inline constexpr SpriteRect SpriteCharaUpBite{120, 120, 30, 40};
inline constexpr SpriteRect SpriteSuctionUp0{150, 120, 30, 40};
inline constexpr SpriteRect SpriteSuctionUp1{180, 120, 30, 40};
inline constexpr SpriteRect SpriteSuctionUp2{210, 120, 30, 40};
inline constexpr SpriteRect SpriteSuctionUp3{240, 120, 30, 40};

// Block3.png
inline constexpr SpriteRect SpriteBlock1Soft{0, 0, 30, 40};
inline constexpr SpriteRect SpriteBlock2Sturdy{30, 0, 30, 40};
inline constexpr SpriteRect SpriteBlock3Brick{60, 0, 30, 40};
inline constexpr SpriteRect SpriteBlock4Crystal{90, 0, 30, 40};
inline constexpr SpriteRect SpriteBlock5Steel{120, 0, 30, 40};
inline constexpr SpriteRect SpriteBlockShadow{150, 0, 30, 40};

// Num2.png
inline constexpr SpriteRect SpriteLarge0{0, 0, 26, 26};
inline constexpr SpriteRect SpriteLarge1{26, 0, 26, 26};
inline constexpr SpriteRect SpriteLarge2{52, 0, 26, 26};
inline constexpr SpriteRect SpriteLarge3{78, 0, 26, 26};
inline constexpr SpriteRect SpriteLarge4{104, 0, 26, 26};
inline constexpr SpriteRect SpriteLarge5{130, 0, 26, 26};
inline constexpr SpriteRect SpriteLarge6{156, 0, 26, 26};
inline constexpr SpriteRect SpriteLarge7{182, 0, 26, 26};
inline constexpr SpriteRect SpriteLarge8{208, 0, 26, 26};
inline constexpr SpriteRect SpriteLarge9{234, 0, 26, 26};
inline constexpr SpriteRect SpriteLargeMinus{260, 0, 26, 26};
inline constexpr SpriteRect SpriteLargePlus{286, 0, 26, 26};

// clang-format on
