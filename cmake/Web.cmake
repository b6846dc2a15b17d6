# The browser build: tiltyard.js + tiltyard.wasm from app/web_main.cpp and backends/web,
# plus the page, manifest and icons copied beside them (build/web/site/).
if(NOT EMSCRIPTEN)
  return()
endif()

# The GL ES renderer serves WebGL 2 as it is. Its UI font goes in cut down to the glyphs the
# renderer bakes (about 30 KB in place of 700), when fonttools' pyftsubset is there.
if(NOT TARGET tiltyard_gles AND EXISTS ${CMAKE_SOURCE_DIR}/backends/gles/Renderer.cpp)
  find_file(TY_FONT_FILE DejaVuSans-Bold.ttf
            PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts/dejavu REQUIRED
            NO_CMAKE_FIND_ROOT_PATH)
  find_program(TY_PYFTSUBSET pyftsubset)
  set(web_font ${TY_FONT_FILE})
  if(TY_PYFTSUBSET)
    set(web_font ${CMAKE_BINARY_DIR}/generated/ui-font-subset.ttf)
    # Printable ASCII and the extra symbols of backends/gles/Font.cpp's Charset().
    set(glyphs "U+0020-007E,U+00D7,U+00B0,U+2022,U+2026,U+2013,U+2014,U+20AC,U+00A3,U+2713,U+2605,U+25B6")
    add_custom_command(OUTPUT ${web_font}
      COMMAND ${TY_PYFTSUBSET} ${TY_FONT_FILE} --unicodes=${glyphs} --output-file=${web_font}
              --no-hinting --desubroutinize --layout-features= --name-IDs=1,2 --drop-tables+=FFTM,GDEF,GPOS,GSUB
      DEPENDS ${TY_FONT_FILE}
      COMMENT "Cutting the UI font down to the glyphs the game shows")
  else()
    message(WARNING "pyftsubset (Debian fonttools) not found: the web build embeds the whole font")
  endif()
  set(font_source ${CMAKE_BINARY_DIR}/generated/EmbeddedFont.cpp)
  add_custom_command(OUTPUT ${font_source}
    COMMAND ${CMAKE_COMMAND} -DIN=${web_font} -DOUT=${font_source} -DNAME=kDejaVuSansBold
            -P ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake
    DEPENDS ${web_font} ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake)
  ty_sources(GLES_SOURCES backends/gles)
  list(FILTER GLES_SOURCES EXCLUDE REGEX "/(EglContext|Offscreen[A-Za-z]*|Png)\\.cpp$")
  add_library(tiltyard_gles STATIC ${GLES_SOURCES} ${font_source})
  target_link_libraries(tiltyard_gles PUBLIC tiltyard_platform)
  # The font's distance field is baked at start-up: that code is worth its speed.
  set_source_files_properties(${CMAKE_SOURCE_DIR}/backends/gles/Font.cpp
                              ${CMAKE_SOURCE_DIR}/backends/gles/StbImpl.cpp
                              PROPERTIES COMPILE_OPTIONS -O3)
  target_include_directories(tiltyard_gles SYSTEM PRIVATE ${TY_HOST_HEADERS}/stb)
  ty_warnings(tiltyard_gles)
endif()

ty_sources(WEB_SOURCES backends/web)
add_executable(tiltyard ${CMAKE_SOURCE_DIR}/app/web_main.cpp ${WEB_SOURCES})
set_target_properties(tiltyard PROPERTIES SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)
target_link_libraries(tiltyard PRIVATE tiltyard_platform)
target_include_directories(tiltyard SYSTEM PRIVATE ${TY_HOST_HEADERS})
ty_warnings(tiltyard)

# Whatever of the game has landed goes in; web_main.cpp asks for it by these flags.
foreach(pair "tiltyard_content;TY_WEB_CONTENT" "tiltyard_gles;TY_WEB_GLES"
             "tiltyard_app_core;TY_WEB_APP_CORE")
  list(GET pair 0 lib)
  list(GET pair 1 flag)
  if(TARGET ${lib})
    target_link_libraries(tiltyard PRIVATE ${lib})
    target_compile_definitions(tiltyard PRIVATE ${flag}=1)
  endif()
endforeach()

target_link_options(tiltyard PRIVATE
  -Oz
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sMIN_WEBGL_VERSION=2
  -sMAX_WEBGL_VERSION=2
  -sEXIT_RUNTIME=0
  -sSUPPORT_ERRNO=0
  -sDISABLE_EXCEPTION_CATCHING=1
  -sEXPORTED_RUNTIME_METHODS=[]
  -lopenal
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free)

# The page and its manifest beside the build output, so build/web/site/ is servable as is.
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/site/*)
set(WEB_PAGE_COPIES)
foreach(f IN LISTS WEB_PAGE_FILES)
  get_filename_component(name ${f} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${CMAKE_BINARY_DIR}/site/${name}
    DEPENDS ${f})
  list(APPEND WEB_PAGE_COPIES ${CMAKE_BINARY_DIR}/site/${name})
endforeach()
add_custom_target(tiltyard_page ALL DEPENDS ${WEB_PAGE_COPIES})

# App icons, drawn by our own script at build time.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(WEB_ICONS ${CMAKE_BINARY_DIR}/site/icons/icon-192.png ${CMAKE_BINARY_DIR}/site/icons/icon-512.png)
add_custom_command(OUTPUT ${WEB_ICONS}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make-icons.py ${CMAKE_BINARY_DIR}/site/icons
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/make-icons.py
  COMMENT "Drawing the app icons")
add_custom_target(tiltyard_icons ALL DEPENDS ${WEB_ICONS})
