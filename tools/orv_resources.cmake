# orv_add_resources, kept in its own file so that folders configured before tools/ (the platform
# modules) can include() it too. The orvrc target it runs may be defined later: CMake resolves
# target names in custom commands when it generates the build.
include_guard(GLOBAL)

# orv_add_resources(TARGET script.rc [SYMBOL name] [HEADER dirs...])
#
# Compiles a resource script at build time and links the blob into TARGET. The script is rebuilt
# when it, a header it includes or a picture it names changes (orvrc writes a dependency file).
# HEADER folders are searched for #include files and pictures after the script's own folder.
# TARGET gets the generated header <orvrc/SYMBOL.h>, which declares
#   std::span<const std::uint8_t> orv::resources::SYMBOL();
# SYMBOL defaults to the script's file name without extension (made a valid C++ name).
function(orv_add_resources target rcfile)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "SYMBOL" "HEADER")
  get_filename_component(script ${rcfile} ABSOLUTE)
  if(NOT ARG_SYMBOL)
    get_filename_component(stem ${script} NAME_WE)
    string(MAKE_C_IDENTIFIER ${stem} ARG_SYMBOL)
  endif()
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/orvrc/${target})
  set(out_cpp ${out_dir}/${ARG_SYMBOL}_resources.cpp)
  set(out_h ${out_dir}/include/orvrc/${ARG_SYMBOL}.h)
  set(include_args)
  foreach(dir ${ARG_HEADER})
    get_filename_component(abs ${dir} ABSOLUTE)
    list(APPEND include_args -I ${abs})
  endforeach()
  file(MAKE_DIRECTORY ${out_dir}/include/orvrc)
  add_custom_command(
    OUTPUT ${out_cpp} ${out_h}
    COMMAND orvrc ${include_args} --symbol ${ARG_SYMBOL} --header ${out_h} --depfile ${out_cpp}.d
            -o ${out_cpp} ${script}
    DEPENDS orvrc ${script}
    DEPFILE ${out_cpp}.d
    COMMENT "Compiling resources ${rcfile}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out_cpp} ${out_h})
  target_include_directories(${target} PRIVATE ${out_dir}/include)
endfunction()
