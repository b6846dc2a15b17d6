# The GL ES renderer (backends/gles) and the desktop window and sound (backends/desktop).
# Desktop builds only; the web build brings its own GL ES context and skips EGL.
if(TY_DESKTOP AND NOT EMSCRIPTEN)
  find_library(TY_EGL_LIBRARY EGL REQUIRED)
  find_library(TY_GLES_LIBRARY GLESv2 REQUIRED)
  find_path(TY_STB_INCLUDE_DIR stb_truetype.h PATH_SUFFIXES stb REQUIRED)
  find_file(TY_FONT_FILE DejaVuSans-Bold.ttf
            PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts/dejavu REQUIRED)

  # The UI font is compiled into the binary so the game needs no files at run time.
  set(font_source ${CMAKE_BINARY_DIR}/generated/EmbeddedFont.cpp)
  add_custom_command(
    OUTPUT ${font_source}
    COMMAND ${CMAKE_COMMAND} -DIN=${TY_FONT_FILE} -DOUT=${font_source} -DNAME=kDejaVuSansBold
            -P ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake
    DEPENDS ${TY_FONT_FILE} ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake
    COMMENT "Embedding ${TY_FONT_FILE}")

  ty_sources(GLES_SOURCES backends/gles)
  add_library(tiltyard_gles STATIC ${GLES_SOURCES} ${font_source})
  target_link_libraries(tiltyard_gles PUBLIC tiltyard_platform ${TY_GLES_LIBRARY} ${TY_EGL_LIBRARY})
  target_include_directories(tiltyard_gles SYSTEM PRIVATE ${TY_STB_INCLUDE_DIR})
  ty_warnings(tiltyard_gles)

  ty_sources(DESKTOP_SOURCES backends/desktop)
  if(DESKTOP_SOURCES)
    find_package(glfw3 REQUIRED)
    find_package(OpenAL REQUIRED)
    add_library(tiltyard_desktop STATIC ${DESKTOP_SOURCES})
    target_link_libraries(tiltyard_desktop PUBLIC tiltyard_gles glfw OpenAL::OpenAL)
    ty_warnings(tiltyard_desktop)
  endif()
endif()
