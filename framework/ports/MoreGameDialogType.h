#pragma once
// Which more-games window a more-games request opens: the promotion client's tabbed window or
// the full-screen more-games list.
enum class MoreGameDialogType {
    TapSperatorMoreGame = 0,
    SplashMoreGameList = 1,
};
