#ifndef RAVO_GUI_MAINWINDOWIDS_H
#define RAVO_GUI_MAINWINDOWIDS_H

#include "pipeline/workerthread.h" // ID_PARSE_THREAD 6011, ID_READ_THREAD 6012

// The main window's command and window identifiers: its menus, tools, option controls and
// splitters share one numbering with the worker notifications. The canvas's popup menus and
// the other windows number their own commands from 5999 too and handle them themselves.
enum qelMainWindowId
{
    ID_VIEW_CODE = 5999, // also the canvas's window id
    ID_VIEW_OPTIONS = 6000,
    ID_VIEW_COLUMN_LAYOUT = 6001,
    ID_OPEN_SOURCE = 6002,
    ID_OPEN_VISUALIZATION = 6003,
    ID_SAVE_VISUALIZATION = 6004,
    ID_CLOSE_FILES = 6005,
    ID_SETTINGS = 6006,
    ID_CURSOR_NORMAL = 6007,
    ID_CURSOR_SPOTLIGHT = 6008,
    ID_CURSOR_SYNTACTIC = 6009,
    // 6010 is not assigned; 6011 and 6012 are the worker notifications.
    ID_FILE_LIST = 6013,
    ID_RESET_VISUALIZATION = 6014,
    ID_TEXT_ALPHA = 6015,
    ID_STRUCTURE_ALPHA = 6016,
    ID_PROFILE_WIDTH = 6017,
    ID_CURSOR_WIDTH = 6018,
    ID_CURSOR_HEIGHT = 6019,
    ID_CUSHION_BIAS = 6020,
    ID_COLUMN_WIDTH = 6021,
    ID_COLUMN_ZOOM = 6022,
    ID_COLOR_RED = 6023,
    ID_COLOR_GREEN = 6024,
    ID_COLOR_BLUE = 6025,
    ID_PROFILE_LOAD = 6026,
    ID_PROFILE_SAVE = 6027,
    ID_CURSOR_UNITS = 6028,
    ID_SPARE_COMBO = 6029,
    ID_PROFILE_FUNCTION = 6030,
    ID_CATEGORY_VISIBLE = 6031,
    ID_SPLITTER_CODE = 6032,
    ID_SPLITTER_OPTIONS = 6033,
    ID_COLOR_TREE = 6034
};

#endif
