#pragma once
#include <cairo.h>

#include "draw.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace art {

/// Draws one picture of the given size (pixels) onto a cleared, transparent surface.
using Painter = std::function<void(cairo_t* cr, int width, int height)>;

/// One frame of a sprite sheet.
struct Frame {
    std::string name;  ///< frame name as the game asks for it, e.g. "0.png"
    int width = 0, height = 0;
    Painter paint;
};

/// Everything artgen writes. Adding a picture is one call here from a catalog function.
///
/// Paths are relative to the generated resource folder and mirror the shipped "res/" tree
/// (e.g. "images/ui/btn_green.png"), so the game's search folders find both alike.
class Catalog {
public:
    /// A standalone PNG picture.
    void picture(std::string path, int width, int height, Painter paint);
    /// A sprite sheet: "<base>.png" and the atlas "<base>.json" beside it.
    void sheet(std::string base, std::vector<Frame> frames);
    /// A bitmap font of the given glyphs: "<base>.png" and the BMFont text file "<base>.fnt".
    void bitmapFont(std::string base, std::string glyphs, double pixelSize, Rgb top, Rgb bottom, Rgb outline);

    struct Picture {
        std::string path;
        int width, height;
        Painter paint;
    };
    struct Sheet {
        std::string base;
        std::vector<Frame> frames;
    };
    struct Font {
        std::string base, glyphs;
        double size;
        Rgb top, bottom, outline;
    };
    std::vector<Picture> pictures;
    std::vector<Sheet> sheets;
    std::vector<Font> fonts;
};

/// The shared icon sheet's drawings, for pictures that show the same things: item n's icon
/// (1..7 for 10001..10007), an energy potion of size 1..3, a diamond, a gold coin.
void itemPicture(cairo_t* cr, int w, int h, int n);
void potionPicture(cairo_t* cr, int w, int h, int size);
void diamondPicture(cairo_t* cr, int w, int h, Rgb color);
void coinPicture(cairo_t* cr, int w, int h);

/// The pictures the game uses, grouped by screen. Each adds to the catalog.
void addBubbles(Catalog& c);
void addInterface(Catalog& c);
void addCover(Catalog& c);
/// The update scene's download bar.
void addUpdateBar(Catalog& c);
/// The friend list, mail box, notice board and bag.
void addSocial(Catalog& c);
/// The shared dialogs: wait overlay and message dialog.
void addWidgets(Catalog& c);
/// The level screen: backgrounds with the pockets, the bar, item buttons, launcher and aim line.
void addLevelScene(Catalog& c);
/// The bottom HUD's red line, red shots counter and the pet's place.
void addBottomHud(Catalog& c);
/// The twelve sign medallions and the pet figures' sprite sheets.
void addZodiac(Catalog& c);
/// The hub's counter bar, icons, badges and feature buttons, and its small panels.
void addHub(Catalog& c);
/// The ready popup, result screen, energy refill, buy dialog and video prompt, and the shared icon sheet.
void addReadyWin(Catalog& c);
/// The daily features: sign-in calendar, limited offer, seven-day gift, free packs, time gift.
void addDaily(Catalog& c);
/// The gift offers' tag pictures, the shop page's backdrop and rows, the unlock window's lock.
void addOffers(Catalog& c);
/// The level HUD's own pictures (the "top_hud" sheet).
void addTopHud(Catalog& c);
/// The levels' help pictures (help_N.png).
void addLevelArt(Catalog& c);
/// The level HUD's chains: the wiki card's star chart and the endless start banner.
void addHudChains(Catalog& c);
/// The pet figures' animation files (name, text), written by `artgen --anim DIR`.
std::vector<std::pair<std::string, std::string>> zodiacAnimations();
/// The level's bubbles, figures and effects: their sprite sheets.
void addLevelKinds(Catalog& c);
/// The world map: tiles, path segments from res/map.data, level points and the head marker.
void addMap(Catalog& c);
void addOldMap(Catalog& c);
/// The endless mode's popups (endless.cpp).
void addEndless(Catalog& c);
/// The quiz, lucky wheel, month card, sign grid and card, privileges and the diamond event.
void addDailyEvents(Catalog& c);
/// The level's animation files (name, text), written by `artgen --anim DIR` beside the pets'.
std::vector<std::pair<std::string, std::string>> levelAnimations();

}  // namespace art
