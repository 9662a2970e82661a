#include "ClassicLampPanel.h"

namespace ClassicLampPanel {

namespace {
struct Row
{
    const char* name;
    QRgb on;
    QRgb off;
    QRgb text;
};

constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kDarkOn = 0xff282828;      // 40,40,40
constexpr QRgb kCream = 0xffe7d3a5;       // 231,211,165
constexpr QRgb kSlate = 0xff708094;       // 112,128,148
constexpr QRgb kOrange = 0xffdd7e30;      // 221,126,48
constexpr QRgb kBrown = 0xff55461e;       // 85,70,30
constexpr QRgb kBlue = 0xff2c4b8f;        // 44,75,143
constexpr QRgb kDarkBlue = 0xff203587;    // 32,53,135
constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kDarkRed = 0xff430d11;     // 67,13,17
constexpr QRgb kYellow = 0xffffff00;

const std::array<Row, LampCount> kRows = {{
    {"label_hohe_abbremsung", kDarkOn, kBlack, kWhite},
    {"label_elektronischeBremse", kCream, kSlate, kBlack},
    {"label_zugsammelschiene", kCream, kSlate, kBlack},
    {"label_hauptschalter", kDarkOn, kBlack, kWhite},
    {"label_tueren", kOrange, kBrown, kBlack},
    {"label_sifa", kCream, kSlate, kBlack},
    {"label_prueftaste_lampen", kCream, kSlate, kBlack},
    {"label_pzb_85", kBlue, kDarkBlue, kWhite},
    {"label_pzb_70", kBlue, kDarkBlue, kWhite},
    {"label_pzb_55", kBlue, kDarkBlue, kWhite},
    {"label_pzb_befehl40", kCream, kSlate, kBlack},
    {"label_pzb_500hz", kRed, kDarkRed, kBlack},
    {"label_pzb_1000hz", kYellow, kBrown, kBlack},
    {"label_light_h", kRed, kDarkRed, kWhite},
    {"label_light_e40", kCream, kSlate, kBlack},
    {"label_light_ende", kOrange, kBrown, kBlack},
    {"label_light_b", kBlue, kDarkBlue, kWhite},
    {"label_light_ue", kBlue, kDarkBlue, kWhite},
    {"label_light_g", kRed, kDarkRed, kWhite},
    {"label_light_el", kCream, kSlate, kBlack},
    {"label_light_v40", kCream, kSlate, kBlack},
    {"label_light_s", kRed, kDarkRed, kWhite},
    {"label_light_pruef_stoerung", kCream, kSlate, kBlack},
    {"label_notbremse", kRed, kDarkRed, kWhite},
}};
}

const char* ObjectName(Lamp lamp) { return kRows[lamp].name; }

LampColors Colors(Lamp lamp)
{
    const Row& row = kRows[lamp];
    return {QColor::fromRgb(row.on), QColor::fromRgb(row.off), QColor::fromRgb(row.text)};
}

}
