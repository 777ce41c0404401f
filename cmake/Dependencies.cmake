# Imported targets for the libraries the program uses:
#   ravo::wxbase  wxWidgets base (threads, mutexes, events) - the only wx part the model may use
#   ravo::wxgui   wxWidgets core, gl and adv on top of base
#   LibXml2::LibXml2
#   ravo::glyphs  FreeType and fontconfig, for the canvas's bitmap fonts
#   OpenGL::GL, OpenGL::GLX
#   RAVO_GTK3_LIBRARY  GTK 3, under wxGTK: the file choosers' names are read from it as bytes
#   RAVO_GOBJECT_LIBRARY  GLib's objects under GTK: handlers of GTK's own signals

find_package(LibXml2 REQUIRED)
find_package(Threads REQUIRED)
find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED COMPONENTS OpenGL GLX)
add_library(ravo_glyphs INTERFACE)
target_link_libraries(ravo_glyphs INTERFACE Freetype::Freetype Fontconfig::Fontconfig)
add_library(ravo::glyphs ALIAS ravo_glyphs)

function(ravo_wx_target target)
  find_package(wxWidgets REQUIRED COMPONENTS ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(defs ${wxWidgets_DEFINITIONS})
  if(wxWidgets_DEFINITIONS_DEBUG)
    list(APPEND defs ${wxWidgets_DEFINITIONS_DEBUG})
  endif()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${wxWidgets_INCLUDE_DIRS}"
    INTERFACE_COMPILE_DEFINITIONS "${defs}"
    INTERFACE_COMPILE_OPTIONS "${wxWidgets_CXX_FLAGS}"
    INTERFACE_LINK_LIBRARIES "${wxWidgets_LIBRARIES}")
endfunction()

ravo_wx_target(ravo_wxbase base)
add_library(ravo::wxbase ALIAS ravo_wxbase)
ravo_wx_target(ravo_wxgui gl core base)
add_library(ravo::wxgui ALIAS ravo_wxgui)

# No headers needed: the few functions of GTK 3's and GLib's stable interfaces are declared
# where they are used.
find_library(RAVO_GTK3_LIBRARY NAMES gtk-3 libgtk-3.so.0 REQUIRED)
find_library(RAVO_GOBJECT_LIBRARY NAMES gobject-2.0 libgobject-2.0.so.0 REQUIRED)
