# Writes a C++ source holding the bytes of IN as `ty::NAME` and `ty::NAMESize`.
#   cmake -DIN=font.ttf -DOUT=Font.cpp -DNAME=kFont -P EmbedFile.cmake
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR size "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# One line per 32 bytes keeps the compiler and editors happy.
string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUT}" "// Generated from ${IN}; do not edit.\n#include <cstddef>\nnamespace ty {\nextern const unsigned char ${NAME}[];\nextern const std::size_t ${NAME}Size;\nalignas(4) const unsigned char ${NAME}[] = {\n${bytes}\n};\nconst std::size_t ${NAME}Size = ${size};\n}\n")
