# Fails when a Windows program could not be loaded by Windows XP: when it imports a DLL that XP
# does not ship, a function that XP's DLLs lack, a function by ordinal alone (which cannot be
# checked), or when its header asks for a later subsystem version than XP's.
#
#   cmake -DOBJDUMP=... -DEXE=... -DLATER=later_than_xp.txt -DSYSTEM_DLLS=xp_system_dlls.txt
#         -P imports_on_xp.cmake
cmake_minimum_required(VERSION 3.25)

foreach(input OBJDUMP EXE LATER SYSTEM_DLLS)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "imports_on_xp: ${input} is not set")
  endif()
endforeach()

# One entry per line: a name, then optionally the Windows it came with and who reaches for it.
# "#" starts a comment line.
function(read_table path out_names out_notes)
  file(STRINGS "${path}" lines REGEX "^[^#]")
  set(names "")
  set(notes "")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^([^ ]+) *([^ ]*) *(.*)$" _ "${line}")
    string(TOLOWER "${CMAKE_MATCH_1}" name)
    list(APPEND names "${name}")
    set(note "first in ${CMAKE_MATCH_2}")
    if(NOT CMAKE_MATCH_3 STREQUAL "")
      string(APPEND note ", ${CMAKE_MATCH_3}")
    endif()
    list(APPEND notes "${note}")
  endforeach()
  set(${out_names} "${names}" PARENT_SCOPE)
  set(${out_notes} "${notes}" PARENT_SCOPE)
endfunction()

read_table("${LATER}" later_names later_notes)
read_table("${SYSTEM_DLLS}" system_dlls _)

execute_process(COMMAND "${OBJDUMP}" -p "${EXE}" OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "imports_on_xp: ${OBJDUMP} -p ${EXE} failed (${status})")
endif()
# The dump becomes a list of lines: characters that CMake's lists treat specially go first.
string(REGEX REPLACE "[][;]" "_" dump "${dump}")
string(REGEX MATCHALL "[^\n]+" lines "${dump}")

get_filename_component(exe_name "${EXE}" NAME)
set(faults "")
set(dll "")
set(function_count 0)
set(seen_kernel32 FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^Magic[ \t]+[0-9a-f]+[ \t]+\\((PE32\\+?)\\)")
    # XP's loader takes subsystem 5.1 for 32-bit programs; 64-bit XP is 5.2.
    if(CMAKE_MATCH_1 STREQUAL "PE32")
      set(newest_subsystem 5.1)
      set(pe32_plus FALSE)
    else()
      set(newest_subsystem 5.2)
      set(pe32_plus TRUE)
    endif()
  elseif(line MATCHES "^MajorSubsystemVersion[ \t]+([0-9]+)")
    set(subsystem_major ${CMAKE_MATCH_1})
  elseif(line MATCHES "^MinorSubsystemVersion[ \t]+([0-9]+)")
    set(subsystem_minor ${CMAKE_MATCH_1})
  elseif(line MATCHES "^[ \t]*DLL Name: (.+)$")
    string(STRIP "${CMAKE_MATCH_1}" dll)
    string(TOLOWER "${dll}" dll_lower)
    if(dll_lower STREQUAL "kernel32.dll")
      set(seen_kernel32 TRUE)
    endif()
    if(NOT dll_lower IN_LIST system_dlls)
      list(APPEND faults "imports ${dll}, which is not a DLL of Windows XP's system")
    endif()
    set(columns "")
  elseif(dll AND line MATCHES "^\tvma: +(.+)$")
    # Each DLL's functions follow a line that names their columns, which binutils changed.
    string(REGEX REPLACE " +" " " columns "${CMAKE_MATCH_1}")
    if(NOT columns MATCHES "^(Hint/Ord Member-Name|Ordinal Hint Member-Name) Bound-To$")
      message(FATAL_ERROR "imports_on_xp: ${OBJDUMP} lists imports in columns unknown here: "
        "${CMAKE_MATCH_1}")
    endif()
  elseif(dll AND line MATCHES "^\t[0-9a-f]+[ \t]")
    set(function "")
    set(ordinal "")
    if(columns MATCHES "^Hint/Ord"
       AND line MATCHES "^\t[0-9a-f]+\t +([0-9a-f]+) +([^ ]+)")
      # As binutils 2.40 writes it: the hint, or for an import by ordinal the ordinal and
      # "<none>"; a 64-bit exe's ordinal is written in hex, a 32-bit one's in decimal.
      if(CMAKE_MATCH_2 STREQUAL "<none>")
        if(pe32_plus)
          math(EXPR ordinal "0x${CMAKE_MATCH_1}")
        else()
          set(ordinal ${CMAKE_MATCH_1})
        endif()
      else()
        set(function ${CMAKE_MATCH_2})
      endif()
    elseif(columns MATCHES "^Ordinal"
           AND line MATCHES "^\t[0-9a-f]+ +(<none>|[0-9]+) +(<none>|[0-9a-f]+) +([^ ]+)")
      # As binutils 2.44 writes it: the ordinal, or "<none>" for an import by name, then the hint
      # in hex.
      if(CMAKE_MATCH_1 STREQUAL "<none>")
        set(function ${CMAKE_MATCH_3})
      else()
        set(ordinal ${CMAKE_MATCH_1})
      endif()
    else()
      message(FATAL_ERROR "imports_on_xp: cannot read this import of ${dll}: ${line}")
    endif()
    math(EXPR function_count "${function_count} + 1")
    if(function STREQUAL "")
      list(APPEND faults "imports ordinal ${ordinal} of ${dll} by number, which cannot be checked")
    else()
      string(TOLOWER "${function}" function_lower)
      list(FIND later_names "${function_lower}" index)
      if(index GREATER -1)
        list(GET later_notes ${index} note)
        list(APPEND faults "imports ${dll}!${function}, which XP lacks (${note})")
      endif()
    endif()
  elseif(NOT line MATCHES "^\t")
    # The import table is over once the dump goes on to something else.
    set(dll "")
  endif()
endforeach()

# A dump read wrongly must not pass for a clean one.
if(NOT seen_kernel32 OR function_count EQUAL 0 OR NOT DEFINED subsystem_major
   OR NOT DEFINED newest_subsystem)
  message(FATAL_ERROR "imports_on_xp: could not read the header and import table of ${EXE}")
endif()
if("${subsystem_major}.${subsystem_minor}" VERSION_GREATER newest_subsystem)
  list(APPEND faults
    "asks for subsystem ${subsystem_major}.${subsystem_minor}, XP runs ${newest_subsystem}")
endif()

if(faults)
  foreach(fault IN LISTS faults)
    message("${exe_name} ${fault}")
  endforeach()
  message(FATAL_ERROR "${exe_name} would not load on Windows XP")
endif()
message("${exe_name}: ${function_count} imported functions from XP's DLLs, none on the list of "
        "later ones; subsystem "
        "${subsystem_major}.${subsystem_minor}")
