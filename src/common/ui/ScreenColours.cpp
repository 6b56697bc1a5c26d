/*
 * Builds one fixed light palette from a table of roles and hands out everything else from it: the
 * button face, the text colours, the application's and a window's palette, and style sheet rules.
 * Colours a caller passes in are used only as backs; the text drawn on them is looked up in the
 * fixed palette, so the desktop's theme has no say in it. The palette is the only state kept here.
 */
#include "common/ui/ScreenColours.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>

namespace common::ui {
namespace {

// Colours are written 0xRRGGBB with no alpha byte. QColor::fromRgb ignores alpha, so 0x000000
// comes out as opaque black, not transparent.
struct RoleColour {
    QPalette::ColorRole Role;
    QRgb Active; // and inactive
    QRgb Disabled;
};

// A light desktop's palette, as the toolkit's own light style gives it: the screens' colours were chosen
// against it.
constexpr RoleColour LightRoles[] = {
    {QPalette::WindowText, 0x000000, 0xbebebe},    {QPalette::Button, 0xefefef, 0xefefef},
    {QPalette::Light, 0xffffff, 0xffffff},         {QPalette::Midlight, 0xcacaca, 0xcacaca},
    {QPalette::Dark, 0x9f9f9f, 0xbebebe},          {QPalette::Mid, 0xb8b8b8, 0xb8b8b8},
    {QPalette::Text, 0x000000, 0xbebebe},          {QPalette::BrightText, 0xffffff, 0xffffff},
    {QPalette::ButtonText, 0x000000, 0xbebebe},    {QPalette::Base, 0xffffff, 0xefefef},
    {QPalette::Window, 0xefefef, 0xefefef},        {QPalette::Shadow, 0x767676, 0xb1b1b1},
    {QPalette::Highlight, 0x308cc6, 0x919191},     {QPalette::HighlightedText, 0xffffff, 0xffffff},
    {QPalette::Link, 0x0000ff, 0x0000ff},          {QPalette::LinkVisited, 0xff00ff, 0xff00ff},
    {QPalette::AlternateBase, 0xf7f7f7, 0xf7f7f7}, {QPalette::ToolTipBase, 0xffffdc, 0xffffdc},
    {QPalette::ToolTipText, 0x000000, 0x000000},
};

QPalette MakeScreenPalette() {
    QPalette pal;
    for (const RoleColour& c : LightRoles) {
        for (auto group : {QPalette::Active, QPalette::Inactive})
            pal.setColor(group, c.Role, QColor::fromRgb(c.Active));
        pal.setColor(QPalette::Disabled, c.Role, QColor::fromRgb(c.Disabled));
    }
    // The hint in an empty box: the text half seen.
    for (auto group : {QPalette::Active, QPalette::Inactive})
        pal.setColor(group, QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    // The grey is the disabled Text colour of the table, 0xbebebe, at the same half opacity as the
    // enabled hint.
    pal.setColor(QPalette::Disabled, QPalette::PlaceholderText, QColor(0xbe, 0xbe, 0xbe, 128));
    return pal;
}

// The text role drawn on each back role.
QPalette::ColorRole TextRoleOn(QPalette::ColorRole back) {
    // A role without a case falls to Text, so a further back role with a text role of its own
    // needs a case here.
    switch (back) {
    case QPalette::Window:
        return QPalette::WindowText;
    case QPalette::Button:
        return QPalette::ButtonText;
    case QPalette::Highlight:
        return QPalette::HighlightedText;
    case QPalette::ToolTipBase:
        return QPalette::ToolTipText;
    default: // Base, AlternateBase
        return QPalette::Text;
    }
}

} // namespace

const QPalette& ScreenPalette() {
    // Built at the first call and constant from then on, so the returned reference stays good
    // while the program runs.
    static const QPalette pal = MakeScreenPalette();
    return pal;
}

QColor ScreenFace() {
    return ScreenPalette().color(QPalette::Active, QPalette::Button);
}

void InstallScreenPalette() {
    QApplication::setPalette(ScreenPalette());
}

void UseScreenPalette(QWidget* window) {
    // Roles the window set already (its colour scheme, a back colour) stay; the rest come from here.
    window->setPalette(window->palette().resolve(ScreenPalette()));
}

void SetBackRoles(QPalette& pal, std::initializer_list<QPalette::ColorRole> roles, const QColor& back,
                  bool dimmedToo) {
    for (const QPalette::ColorRole role : roles) {
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            if (dimmedToo || group != QPalette::Disabled) pal.setColor(group, role, back);
        // Base and AlternateBase share Text, so giving both sets the same colour twice,
        // harmlessly.
        const QPalette::ColorRole text = TextRoleOn(role);
        for (auto group : {QPalette::Active, QPalette::Inactive})
            pal.setColor(group, text, ScreenPalette().color(QPalette::Active, text));
    }
}

QString FaceRules(const QString& kinds, const QColor& back) {
    QStringList enabled;
    // The state must follow each kind, as a selector list does not share it: "QPushButton,
    // QToolButton" becomes "QPushButton:enabled, QToolButton:enabled", which then gets the colour
    // #000000.
    for (const QString& kind : kinds.split(',', Qt::SkipEmptyParts))
        enabled << kind.trimmed() + ":enabled";
    return QString("%1 { background-color: %2; } %3 { color: %4; }")
        .arg(kinds, back.name(), enabled.join(", "),
             ScreenPalette().color(QPalette::Active, QPalette::ButtonText).name());
}

QColor CellText() {
    return ScreenPalette().color(QPalette::Active, QPalette::Text);
}

} // namespace common::ui
