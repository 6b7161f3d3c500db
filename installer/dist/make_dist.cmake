# Writes the distribution diskettes of Orvantex into DIST_DIR/DISK1, DISK2, ... (cmake -P).
#
# Disk 1 always holds the installer (INSTALL.EXE), the toolkit library (BWCC.DLL) and INSTALL.INF.
# Every [Files] entry of INSTALL.INF goes onto the diskette its disk number names, in the
# sub-directory its [Dirs] number names: a program (*.EXE) as the stub that names its module, the
# help file from HELP_FILE, any other file from DIST_SOURCE. Each diskette holds at most
# DISK_CAPACITY bytes (a 360K 5.25-inch diskette); a set that does not fit stops the build.
#
# Inputs: DIST_SOURCE (this folder), HELP_FILE, DIST_DIR.
cmake_minimum_required(VERSION 3.20)

set(DISK_CAPACITY 368640)

function(write_stub path module)
  file(WRITE ${path} "[Orvantex program]\r\nmodule=${module}\r\n")
endfunction()

file(REMOVE_RECURSE ${DIST_DIR})
file(MAKE_DIRECTORY ${DIST_DIR}/DISK1)
write_stub(${DIST_DIR}/DISK1/INSTALL.EXE INSTALL)
write_stub(${DIST_DIR}/DISK1/BWCC.DLL BWCC)
configure_file(${DIST_SOURCE}/INSTALL.INF ${DIST_DIR}/DISK1/INSTALL.INF COPYONLY)

# INSTALL.INF line by line (CR LF ends), with its section state.
file(STRINGS ${DIST_SOURCE}/INSTALL.INF lines)
set(section "")
foreach(raw IN LISTS lines)
  string(STRIP "${raw}" line)
  if(line STREQUAL "" OR line MATCHES "^;")
    continue()
  endif()
  if(line MATCHES "^\\[")
    string(TOLOWER "${line}" section)
    continue()
  endif()
  if(section STREQUAL "[dirs]" AND line MATCHES "^([0-9]+)[ \t]*=[ \t]*(.*)$")
    set(dir_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  elseif(section STREQUAL "[files]")
    string(REPLACE "," ";" fields "${line}")
    list(GET fields 1 name)
    list(GET fields 2 dir)
    list(GET fields 3 disk)
    string(STRIP "${name}" name)
    string(STRIP "${dir}" dir)
    string(STRIP "${disk}" disk)
    set(sub "")
    if(DEFINED dir_${dir})
      set(sub "${dir_${dir}}/")
    endif()
    set(target ${DIST_DIR}/DISK${disk}/${sub}${name})
    get_filename_component(folder ${target} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    string(TOUPPER "${name}" upper)
    if(upper MATCHES "^(.+)\\.EXE$")
      write_stub(${target} ${CMAKE_MATCH_1})
    elseif(upper STREQUAL "ORVANTEX.HLP")
      configure_file(${HELP_FILE} ${target} COPYONLY)
    else()
      configure_file(${DIST_SOURCE}/${sub}${name} ${target} COPYONLY)
    endif()
  endif()
endforeach()

# Every diskette within its capacity.
file(GLOB disks LIST_DIRECTORIES true ${DIST_DIR}/DISK*)
list(LENGTH disks disk_count)
if(disk_count LESS 2)
  message(FATAL_ERROR "the distribution set needs at least two diskettes, INSTALL.INF gives ${disk_count}")
endif()
foreach(disk IN LISTS disks)
  file(GLOB_RECURSE files ${disk}/*)
  set(total 0)
  foreach(f IN LISTS files)
    file(SIZE ${f} size)
    math(EXPR total "${total} + ${size}")
  endforeach()
  if(total GREATER DISK_CAPACITY)
    get_filename_component(disk_name ${disk} NAME)
    message(FATAL_ERROR "${disk_name} holds ${total} bytes, more than a diskette's ${DISK_CAPACITY}")
  endif()
endforeach()
file(WRITE ${DIST_DIR}/dist.stamp "")
