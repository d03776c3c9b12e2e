// Every line the progress keeper and the pause menu show the player, in one table: a second
// language is a second table of the same rows.
#pragma once

#include <string_view>

struct PlayerTexts {
  // The pause menu's entries, top to bottom.
  std::string_view sContinue;
  std::string_view sRestart;
  std::string_view sSoundOn;
  std::string_view sSoundOff;
  std::string_view sFullScreen;
  std::string_view sKeys;
  std::string_view sQuit;
  std::string_view sTitle;
  // The question before the game starts again (its answers are the Oui and Non pictures).
  std::string_view sAskRestart;
  // The key guide: its title and the line that closes it.
  std::string_view sKeysTitle;
  std::string_view sKeysClose;
  // The guide's lines: what each control does (the keys come from the key table).
  std::string_view sWalkLeft;
  std::string_view sWalkRight;
  std::string_view sJump;
  std::string_view sUse;
  std::string_view sDoor;
  std::string_view sHints;
  std::string_view sBack;
  std::string_view sMute;
  std::string_view sPause;
  std::string_view sStartAgain;
  std::string_view sScreenshot;
  std::string_view sPointer;
  std::string_view sMouse;  // the mouse's buttons, as the guide names them
  std::string_view sMenuUp;
  std::string_view sMenuDown;
  std::string_view sMenuChoose;
  std::string_view sFullScreenKeys;  // the window's own keys, which no table holds
  // The notices: a start that continues, and what went wrong with the save or the settings.
  std::string_view sContinued;
  std::string_view sContinuedPage;  // the same in the page, whose address takes ?new
  std::string_view sBadSave;       // followed by the path it was set aside as
  std::string_view sCannotSave;    // followed by why
  std::string_view sBadSettings;   // followed by the path it was set aside as
  std::string_view sQuitPage;      // Quitter in the page, which cannot close its tab
};

inline constexpr PlayerTexts kFrenchTexts = {
    "Continuer",
    "Recommencer",
    "Son : oui",
    "Son : non",
    "Plein ecran",
    "Touches",
    "Quitter",
    "Pause",
    "Tout recommencer ?",
    "Touches",
    "Echap, P ou Entree : retour",
    "gauche",
    "droite",
    "sauter",
    "prendre, lire",
    "porte",
    "indices",
    "fermer",
    "son",
    "pause",
    "recommencer",
    "capture",
    "pointeur, clic",
    "souris",
    "menu, monter",
    "menu, descendre",
    "menu, choisir",
    "plein ecran : F11, Alt+ENTER",
    "Partie reprise. Pour recommencer : menu (P) ou --new",
    "Partie reprise. Pour recommencer : menu (P) ou ?new",
    "Sauvegarde illisible, mise de cote : ",
    "Sauvegarde impossible, le jeu continue sans : ",
    "Reglages illisibles, mis de cote : ",
    "Pour quitter, fermez l'onglet : la partie est gardee.",
};

// The table in use; the one place a language is chosen.
inline const PlayerTexts& Texts() { return kFrenchTexts; }
