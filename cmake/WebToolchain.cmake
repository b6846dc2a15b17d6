# Emscripten's toolchain, plus the host's header-only libraries made visible without
# putting /usr/include (glibc's headers) on the web build's include path.
set(TY_EMSCRIPTEN_CMAKE "/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake"
    CACHE FILEPATH "Emscripten's CMake toolchain file")
include(${TY_EMSCRIPTEN_CMAKE})

set(_ty_inc "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY ${_ty_inc})
foreach(lib glm nlohmann stb)
  if(EXISTS /usr/include/${lib} AND NOT EXISTS ${_ty_inc}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${_ty_inc}/${lib} SYMBOLIC)
  endif()
endforeach()
set(GLM_INCLUDE_DIR ${_ty_inc} CACHE PATH "glm headers for the web build")
set(TY_HOST_HEADERS ${_ty_inc} CACHE PATH "header-only host libraries for the web build")

# Smallest code; the engine and game use no exceptions. Link-time optimisation drops what no
# one calls across files: about 7 KB less of the brotli download (220 KB of wasm, not 227).
# emcc adds -fno-inline-functions to -Oz, which leaves even one-line getters and glm's
# operators as calls; -finline-functions gives the inliner its size-aware judgement back:
# 11 KB less of brotli'd wasm, and the frame's draw list about a quarter faster.
set(CMAKE_C_FLAGS_MINSIZEREL "-Oz -finline-functions -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_CXX_FLAGS_MINSIZEREL "-Oz -finline-functions -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_C_FLAGS_INIT "-flto")
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions -Wno-deprecated-experimental-coroutine -flto")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-flto")
