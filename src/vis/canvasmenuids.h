#ifndef RAVO_VIS_CANVASMENUIDS_H
#define RAVO_VIS_CANVASMENUIDS_H

// The commands of the canvas's popup menus. They reuse the numbers of main-window commands,
// so the canvas handles them itself and never lets them reach the main window.
enum qelCanvasMenuId
{
    ID_CLOSE_COLUMN = 5999,
    ID_CLOSE_ALL_COLUMNS = 6000,
    ID_CLOSE_SELECTED_COLUMNS = 6001,
    ID_QUERY_FIRST = 6002 // query k of the last menu built has the id ID_QUERY_FIRST + k
};

#endif
