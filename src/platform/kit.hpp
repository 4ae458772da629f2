// The game kit: every operation that touches the machine (window, input,
// pictures, drawing, text, sound, data files, randomness, time).
// Game code calls only these; the implementation sits on SDL2 and runs either
// with a real window and audio device or headless (off-screen surface,
// virtual clock, scripted input, audio mixed into a buffer).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

// ---------------------------------------------------------------- handles
// Pictures, sounds and fonts are integer handles; -1 means "failed to load"
// and every operation given -1 (or any unknown handle) does nothing.
// File handles are 0 when opening failed.
using ImageHandle = int;
using SoundHandle = int;
using FontHandle = int;
using FileHandle = int;
using Colour = std::uint32_t;  // 0x00RRGGBB

// ---------------------------------------------------------------- modes
// Chosen by the program entry before InitPlatform.
struct HeadlessOptions {
    bool enabled = false;       // no window, no audio device, virtual clock
    std::string audioOutPath;   // when not empty, EndPlatform writes the mixed audio here as WAV
};
void SetHeadless(const HeadlessOptions& options);
bool IsHeadless();

// The directory that "dat/..." paths resolve to. Default: "dat" beside the
// executable. Paths that do not start with "dat/" are used as given.
void SetDataDirectory(const std::string& dir);
std::string ResolvePath(const char* path);
// Number of pictures, sounds and data files that failed to load since start.
int LoadFailureCount();

// ---------------------------------------------------------------- finding the data tree
// A folder holds a data tree when it has this file, as every built tree does.
constexpr const char* kDataTreeMark = "font/ipagp.ttf";
bool HoldsDataTree(const std::string& dir);
// A place the data tree is looked for when no folder is named on the command line.
struct DataPlace {
    std::string dir;
    std::string what;  // how the place was found, for messages
};
// In order: $FROSTLINE_DATA, "dat" beside the program (a build folder), the
// install tree's data folder found from the program's own folder (so a moved
// install tree still works), the data folder fixed when the program was built.
std::vector<DataPlace> DataSearchPlaces();
// Sets the data directory: `named` when not empty (a --data folder), else the
// first place that holds a data tree. Saved lists stay out of any data tree but
// the one beside the program. False when there is none, with the reason in
// `problem`: one line for a named folder, else every place tried and how to fix it.
bool FindDataTree(const std::string& named, std::string& problem);
// ---------------------------------------------------------------- language
// The language of the game's words: "ja", the base files, or "en". A language
// is a layer of the data tree: the file of a game path "dat/X" is
// "dat/lang/<language>/X" when that copy exists, else the base file. Every
// picture, sound, text and conversation the game loads is read through it.
// Changing the language while the game runs reads again, in place, every
// picture whose file changes with it (handles stay valid); the rest of the
// files follow at their next load.
inline constexpr const char* kBaseLanguage = "ja";
void SetLanguage(const std::string& language);
const std::string& Language();
std::string LayeredPath(const char* path);

// ---------------------------------------------------------------- saved files
// The game writes three small lists under "dat/config" and "dat/list"
// (settings, unlocked stages, best times). A list lives in the data tree, or,
// when the data tree cannot be written (a read-only install), in the save
// folder: $XDG_DATA_HOME/frostline/ (default ~/.local/share/frostline/), or the
// folder set here (the simulator's --save-dir). A copy in the save folder is
// read first. The save folder mirrors the data tree: "config/config.cfg" ...
void SetSaveDirectory(const std::string& dir);  // "" = the XDG folder
std::string SaveDirectory();
// The file a saved list is read from: the save folder's copy when it exists,
// else the data tree's.
std::string SavedFilePath(const char* datPath);
// Writes bytes as the saved list datPath into a temporary file of the target
// folder and renames it over the old list, so a crash never leaves half a
// list. The target is the folder the list is read from; when the data tree
// refuses the write, the save folder (created as needed). 0 ok, -1 when no
// folder took it.
int WriteSavedFile(const char* datPath, const std::string& bytes);
// Whether a list may be written into the data tree at all (default yes); when
// not, every list goes to the save folder.
void SetListsInDataTree(bool allowed);
// Copies the data tree's lists ("config/", "list/") into the save folder where
// it has none yet (anything standing in a list's place is left alone). 0 ok,
// -1 when a copy failed.
int SeedSaveDirectory();

// ---------------------------------------------------------------- window and frame
// How the window shows the 800 x 600 picture (command line of the game; never
// part of the saved settings).
struct WindowOptions {
    enum VsyncChoice { VsyncAuto = -1, VsyncOff = 0, VsyncOn = 1 };
    // Auto: tie presents to the display only when its refresh is about 60 Hz;
    // any other refresh keeps the frame pacer alone holding 60 frames a second.
    int vsync = VsyncAuto;
    bool integerScale = false;  // whole-number scaling whenever the window has room for it
    // How the frame reaches the window: auto takes the window surface where
    // the window's renderer would draw with the CPU, else a GPU texture.
    enum PresentChoice { PresentAuto = -1, PresentTexture = 0, PresentSurface = 1 };
    int present = PresentAuto;
    int width = 0, height = 0;  // first window size; 0 = the screen size
};
void SetWindowOptions(const WindowOptions& options);
// Whether presents currently wait for the display's refresh (window mode).
bool IsVsyncActive();
void SetWindowedMode(int windowed);          // 1 = window, 0 = full screen (default)
void SetWindowTitle(const char* utf8Title);
void SetScreenMode(int width, int height, int bits, int hz);
int InitPlatform();                          // 0 ok, -1 failure
void EndPlatform();
constexpr int kBackBuffer = -2;
int SetDrawTarget(int target);               // kBackBuffer or an off-screen image; 0 ok
void SetTransparentColour(int r, int g, int b);  // colour key for pictures loaded afterwards
int PumpMessages();                          // nonzero when the program should quit
// True until the next PumpMessages when this one saw the window lose the focus
// or pad 1 unplugged (play should stop); never in headless mode.
bool PlayInterrupted();
int ClearDrawTarget();                       // clears to opaque black; 0 ok
void PresentFrame();
int GetTimeMs();                             // milliseconds; virtual in headless mode
void SleepMs(int ms);                        // returns at once in headless mode (advances the virtual clock)

// Modal boxes. Headless: yes/no answers No, OK returns at once; both are logged.
bool AskYesNo(const char* utf8Text, const char* utf8Caption);
void ShowMessageOk(const char* utf8Text, const char* utf8Caption);

// ---------------------------------------------------------------- input
// Keyboard in the game's scan-code numbering (Escape 1, Left Shift 42, Z 44,
// C 46, Up 200, Left 203, Right 205, Down 208, ...): 1 = down, 0 = up.
void ReadKeyboard(std::uint8_t keys[256]);
// Pad mask: bit 0 down, 1 left, 2 right, 3 up, bits 4.. buttons 1..12.
// pad is 1-based; only pad 1 is used by the game.
int ReadPad(int pad);
int GetPadCount();
// Headless input: the simulator and tests set the state read by the next ReadKeyboard/ReadPad.
void SetScriptedInput(const std::uint8_t keys[256], int padMask);

// Key codes of the game's fixed keys.
constexpr int kKeyEscape = 1, kKeyLShift = 42, kKeyZ = 44, kKeyC = 46,
              kKeyUp = 200, kKeyLeft = 203, kKeyRight = 205, kKeyDown = 208;

// ---------------------------------------------------------------- pictures
ImageHandle LoadImage(const char* path);
// Cuts a picture into count cells of cellW x cellH, row by row, left to
// right, over xCount columns and yCount rows, writing count handles.
// Returns 0, or -1 when the picture failed to load (handles set to -1).
int LoadImageGrid(const char* path, int count, int xCount, int yCount, int cellW, int cellH,
                  ImageHandle* handles);
ImageHandle LoadMask(const char* path);      // kept as a picture; nothing draws it
int GetImageSize(ImageHandle image, int* width, int* height);  // 0 ok, -1 bad handle
ImageHandle MakeOffscreenImage(int width, int height);
// Copies the screen rectangle (x1, y1)-(x2, y2) of the current frame into image.
int CaptureScreen(int x1, int y1, int x2, int y2, ImageHandle image);
void DeleteImage(ImageHandle image);         // cells cut from one picture are freed one by one

// ---------------------------------------------------------------- drawing
// "transparent" means the colour key and alpha apply; otherwise every pixel is opaque.
int DrawImage(int x, int y, ImageHandle image, bool transparent);
int DrawImageF(float x, float y, ImageHandle image, bool transparent);
int DrawImageRotated(int cx, int cy, double scale, double angle, ImageHandle image,
                     bool transparent, bool mirrored = false);
int DrawImageRotatedF(float cx, float cy, double scale, double angle, ImageHandle image,
                      bool transparent, bool mirrored = false);
// Maps the whole picture onto the quad top-left, top-right, bottom-right, bottom-left.
int DrawImageQuadF(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                   ImageHandle image, bool transparent);
// Draws the srcW x srcH part of image starting at (srcX, srcY) with its top-left at (x, y).
int DrawImagePart(int x, int y, int srcX, int srcY, int srcW, int srcH, ImageHandle image,
                  bool transparent);
// Rectangle from (x1, y1) to (x2, y2), right and bottom edges excluded.
int DrawRect(int x1, int y1, int x2, int y2, Colour colour, bool filled);

enum BlendMode { BlendNone = 0, BlendAlpha = 1, BlendAdd = 2 };
// param 0..255 (values outside are clamped when drawing).
void SetBlendMode(int mode, int param);
void SetDrawTint(int r, int g, int b);       // colour multiplier, 255 = unchanged
void SetBilinearFilter(bool on);

// ---------------------------------------------------------------- text
// The text rule: every string the kit draws, measures or logs (DrawTextF,
// MeasureTextF, DebugPrint, CreateFont's face) is Shift-JIS (code page 932),
// the encoding of the game's own texts and of its conversation scripts; ASCII
// is the same in both. Game code spells a Japanese literal as its Shift-JIS
// bytes with the text beside it in a comment (source files are UTF-8). Bytes
// that are not Shift-JIS show as "?". Only the kit's own way out to the
// system converts: DebugPrint's copy on standard error is UTF-8, and the
// parameters named utf8 (window title, message boxes) are UTF-8.
Colour MakeColour(int r, int g, int b);
// The UTF-8 form of a Shift-JIS string (terminals, reports and tests).
std::string SjisToUtf8(const std::string& sjis);
// face is a Shift-JIS or UTF-8 name; every face is drawn with the bundled IPA P Gothic.
FontHandle CreateFont(const char* face, int size, int thickness, int fontType);
// Draws printf-formatted text; the formatted bytes are Shift-JIS.
int DrawTextF(float x, float y, Colour colour, FontHandle font, const char* format, ...);
// Width in pixels of the Shift-JIS string drawn with font.
int MeasureTextF(const char* sjisText, FontHandle font);
// Appends a printf-formatted Shift-JIS line to the on-screen debug log, and
// its UTF-8 form to stderr.
// The same line printed again in a row is counted ("(x12)" on screen), not stored again.
void DebugPrint(const char* format, ...);
// The lines of the debug log as given (Shift-JIS), oldest first (bounded).
std::vector<std::string> DebugLogLines();
void ClearDebugLog();

// ---------------------------------------------------------------- sound
enum PlayMode { PlayNormal = 0, PlayBack = 1, PlayLoop = 3 };
SoundHandle LoadSound(const char* path, int playBuffers = 3);  // WAV or Ogg Vorbis
int SetSoundVolume(int volume, SoundHandle sound);  // 0..255
int PlaySound(SoundHandle sound, int playMode, bool fromStart = true);
int StopSound(SoundHandle sound);
int IsSoundPlaying(SoundHandle sound);      // 1 playing, 0 not, -1 bad handle
int SetSoundLoopPoint(int loopMs, SoundHandle sound);  // a loop restarts at loopMs
int DeleteHandle(SoundHandle sound);
// Headless: the mixed output so far (stereo 16-bit, 44100 Hz, interleaved);
// kept only when HeadlessOptions::audioOutPath is set (otherwise empty).
const std::vector<std::int16_t>& MixedAudio();
// Mixes n stereo frames into out (used by the audio callback, the headless clock and tests).
void MixAudio(std::int16_t* out, int frames);
constexpr int kAudioRate = 44100;

// ---------------------------------------------------------------- data files
FileHandle OpenFile(const char* path);      // 0 on failure
int ReadChar(FileHandle file);              // next byte 0..255, or -1 at the end
// Reads up to maxBytes - 1 bytes up to a line end (CR LF or LF, consumed, not stored); 0 ok, -1 at end.
// A longer line is returned in pieces by successive calls.
int ReadLine(char* buffer, int maxBytes, FileHandle file);
int AtEnd(FileHandle file);                 // 1 when no byte is left
int CloseFile(FileHandle file);

// ---------------------------------------------------------------- randomness
void SeedRandom(std::uint32_t seed);
void RestartRandom();                       // the stream again from the last seed given
int RandomInt(int n);                       // uniform 0..n inclusive

// ---------------------------------------------------------------- angles
// The game's sine, cosine, tangent and vector angle: each returns the double
// nearest the exact value (correctly rounded), so a play gives the same results
// bit for bit whatever C library and processor run it (the C library's own
// functions differ in the last bit between libraries, and glibc's between
// processors). Exact for |x| <= 2^20; beyond, x is first taken modulo the
// double nearest 2 pi (defined, no longer exact). NaN and infinities give NaN;
// Atan2 follows the C standard for zeros and infinities.
double Sin(double x);
double Cos(double x);
double Tan(double x);
double Atan2(double y, double x);

// ---------------------------------------------------------------- memory
// Sets a large table of zero-initialised static storage to zeros. Its whole
// pages go back to the system, which hands out zeroed pages again where they
// are next written, instead of being written over: a table sized for the
// largest use then holds memory only for the part the current use writes.
void ZeroTable(void* table, std::size_t bytes);

// ---------------------------------------------------------------- capture for tools
// Writes the current frame (the back buffer) as PNG. 0 ok. Call it after
// PresentFrame to include the debug log drawn over the frame.
int SaveScreenPng(const char* path);
// Reads one pixel of the back buffer as 0x00RRGGBB (tests).
Colour ReadScreenPixel(int x, int y);
// A 64-bit FNV-1a hash of the colour of every back-buffer pixel (what the
// player sees; the back buffer's alpha never shows): equal hashes mean equal
// frames, so a drawing change can be checked frame by frame.
std::uint64_t ScreenPixelHash();

}  // namespace kit
