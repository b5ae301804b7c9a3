# velmo.exe starts at its own entry point (src/window/win32/program_start.cpp), without
# MinGW-w64's start-up code. Named to the linker, which would otherwise not tell the link-time
# optimiser that anything calls it, and the optimiser would leave the whole program out.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  # 32-bit Windows names C functions with a leading underscore.
  set(velmo_c_prefix _)
else()
  set(velmo_c_prefix "")
endif()
# The C functions the optimised program calls, named to the linker so that it takes them from
# msvcrt.dll's import library before the optimiser runs. The optimiser's input lists no calls to
# the functions the compiler knows by name (strlen, memcmp, malloc...), and binutils 2.40 crashes
# when a call the optimiser writes is the first to reach an import library: the start-up code
# used to call all of these first. One missing here crashes the link; one the program no longer
# calls would be imported for nothing.
set(velmo_c_runtime_calls abort free malloc memchr memcmp memmove strcmp strlen)
list(TRANSFORM velmo_c_runtime_calls PREPEND "-Wl,-u,${velmo_c_prefix}")
# binutils 2.44's linker asks every exe for MinGW-w64's relocator of imported data, which the
# start-up code runs before main, and the runtime's brings its error reporting with it: 3.5 KiB
# that nothing here would run. The program imports no data (the size check holds it to that), so
# the linker is answered with no function at all: anything that called it would stop at once.
target_link_options(velmo PRIVATE -nostartfiles -Wl,-e,${velmo_c_prefix}VelmoStart
  -Wl,--defsym,${velmo_c_prefix}_pei386_runtime_relocator=0 ${velmo_c_runtime_calls})
