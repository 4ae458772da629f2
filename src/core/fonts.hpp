// Fonts and colours for text, the front-end pictures with no other owner,
// and the fade to black used after a death and after a boss.
#pragma once

#include "platform/kit.hpp"

extern kit::FontHandle FontSmall;
extern kit::FontHandle FontMedium;
extern kit::Colour ColourWhite;
extern kit::Colour ColourRed;
extern kit::Colour ColourNearBlack;

struct FrontPictureSet {
    kit::ImageHandle opening;           // title/zl00
    kit::ImageHandle endingA;           // back/ab7
    kit::ImageHandle endingB;           // back/ab8
    kit::ImageHandle gameOver;          // back/gameover.png
    kit::ImageHandle clearTimeHeading;  // inter_face/cleartime
    kit::ImageHandle secondsSign;       // inter_face/f_num/byou
};
extern FrontPictureSet FrontPictures;

void CreateFontsAndColours();
void LoadFrontPictures();
// One step of the fade: 180 calls dim from 255 to black; the 181st starts again.
void FadeOutStep();
