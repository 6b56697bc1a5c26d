/* CustomizeWindowHint turns off the default window decorations, so only the title bar asked for
   here is added back. */
inline constexpr Qt::WindowFlags TitleOnlyWindowFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
