# The browser build: tiltyard.js + tiltyard.wasm from app/web_main.cpp and backends/web,
# plus the page, manifest and icons copied beside them (build/web/site/).
if(NOT EMSCRIPTEN)
  return()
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
