# Build helpers shared by every folder.
#
# Every folder of src/ is one static library whose sources are the folder's files,
# so that adding a class needs no edit here. Tests are one executable per tst_*.cpp.

set(LOKARION_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# clang writes DWARF 5 by default, which the valgrind of Debian 12 cannot read: the memcheck
# tests of the normal build need DWARF 4.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND NOT LOKARION_SANITIZE)
    add_compile_options(-gdwarf-4)
endif()

# A clean build spends much of its time linking some hundred executables with full debug
# info; lld does that several times faster than the default linker, so use it where it is.
find_program(LOKARION_LLD ld.lld)
if(LOKARION_LLD AND NOT WIN32)
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=lld LOKARION_LINKS_WITH_LLD)
    if(LOKARION_LINKS_WITH_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
endif()

# Precompiled Qt headers: parsing them again for every source and every test is most of a
# clean build's compile time. One header set serves the libraries and one the tests, each
# compiled once and reused by every target of its kind. A compiler cache cannot cache
# sources built with a precompiled header (it would need sloppiness settings), so with a
# cache launcher the headers are left to the cache. Only clang gains: its precompiled
# headers load lazily, while gcc's (over 100 MB with debug info) cost about as much to load
# as the headers cost to parse.
option(LOKARION_PCH "Precompile the Qt headers (clang, and no compiler cache launcher)" ON)
if(LOKARION_PCH AND CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(LOKARION_PCH_LIBRARY_HEADERS
        <QByteArray> <QCoreApplication> <QDebug> <QDir> <QFile> <QObject> <QPointer> <QString>
        <QStringList> <QTimer> <QVector>
        <QGridLayout> <QHeaderView> <QLabel> <QLineEdit> <QMessageBox> <QPainter> <QPushButton>
        <QStackedWidget> <QTableWidget> <QWidget>)
    set(pch_source ${CMAKE_BINARY_DIR}/lokarion_pch.cpp)
    if(NOT EXISTS ${pch_source})
        file(WRITE ${pch_source} "// carries the precompiled headers\n")
    endif()
    # The owners have only the Qt modules every user has: a user may add modules (their
    # QT_*_LIB defines), but must not lack one the headers were compiled with.
    add_library(lokarion_pch_library STATIC ${pch_source})
    target_link_libraries(lokarion_pch_library PRIVATE Qt5::Core Qt5::Gui Qt5::Widgets)
    target_compile_options(lokarion_pch_library PRIVATE ${LOKARION_WARNINGS})
    target_precompile_headers(lokarion_pch_library PRIVATE ${LOKARION_PCH_LIBRARY_HEADERS})

    add_library(lokarion_pch_test STATIC ${pch_source})
    target_link_libraries(lokarion_pch_test PRIVATE Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Network Qt5::Test)
    target_compile_options(lokarion_pch_test PRIVATE ${LOKARION_WARNINGS})
    target_precompile_headers(lokarion_pch_test PRIVATE
        ${LOKARION_PCH_LIBRARY_HEADERS} <QApplication> <QtTest> <QSignalSpy>)
endif()

# Test executables carry line tables only (-g1): backtraces keep their functions, files and
# lines, while compiling and linking full debug info for every test cost a quarter of its
# compile time and five times the object size. The libraries keep full debug info.
set(LOKARION_TEST_DEBUG_INFO $<$<OR:$<CONFIG:RelWithDebInfo>,$<BOOL:${LOKARION_SANITIZE}>>:-g1>)
# Test code itself is compiled without optimisation: optimising it took three quarters of a
# test's compile time, and it runs once per test, mostly waiting for timers and sockets. What
# it tests, the libraries, keeps the build's optimisation (the last -O wins).
set(LOKARION_TEST_OPTIONS ${LOKARION_TEST_DEBUG_INFO} -O0)
if(TARGET lokarion_pch_test)
    target_compile_options(lokarion_pch_test PRIVATE ${LOKARION_TEST_OPTIONS})
endif()

# lokarion_use_pch(<target> library|test): reuse the precompiled headers of that kind.
function(lokarion_use_pch target kind)
    if(TARGET lokarion_pch_${kind})
        target_precompile_headers(${target} REUSE_FROM lokarion_pch_${kind})
    endif()
endfunction()

# lokarion_add_library(<name> DEPS <targets...>)
function(lokarion_add_library name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/*.h
        ${CMAKE_CURRENT_SOURCE_DIR}/*.ui
        ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    if(NOT sources MATCHES "\\.cpp")
        # A folder whose classes are still to come: keep the library linkable.
        set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
        if(NOT EXISTS ${placeholder})
            file(WRITE ${placeholder} "// no classes yet\n")
        endif()
        list(APPEND sources ${placeholder})
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_compile_options(${name} PRIVATE ${LOKARION_WARNINGS})
    lokarion_use_pch(${name} library)
endfunction()

# Environment every test runs in: no display, and a data folder of its own
# (the test main in tests/support makes a fresh one below it for each run).
function(lokarion_test_environment test)
    set(home ${CMAKE_BINARY_DIR}/testhome/${test})
    file(MAKE_DIRECTORY ${home})
    set_tests_properties(${test} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;LOKARION_TEST_ROOT=${home};XDG_DATA_HOME=${home}/data;XDG_CONFIG_HOME=${home}/config;XDG_CACHE_HOME=${home}/cache;XDG_RUNTIME_DIR=${home}/run;QT_LOGGING_RULES=qt.qpa.*=false")
endfunction()

# lokarion_add_tests(LIBS <targets...>): one test executable per tst_*.cpp of the folder.
function(lokarion_add_tests)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
    foreach(source ${tests})
        get_filename_component(test ${source} NAME_WE)
        add_executable(${test} ${source})
        target_link_libraries(${test} PRIVATE ${ARG_LIBS} lokarion_testsupport Qt5::Test)
        target_compile_options(${test} PRIVATE ${LOKARION_WARNINGS} ${LOKARION_TEST_OPTIONS})
        lokarion_use_pch(${test} test)
        add_test(NAME ${test} COMMAND ${test})
        lokarion_test_environment(${test})
    endforeach()
endfunction()

# lokarion_add_bench(<name> SOURCES <files...> LIBS <targets...>)
function(lokarion_add_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt5::Test)
    target_compile_options(${name} PRIVATE ${LOKARION_WARNINGS})
endfunction()

# lokarion_add_version_record(<target> <version>): gives the executable <target> the file
# version <version> ("major.minor.build.revision", missing parts 0) that FileVersionInfo
# reads: a version resource on Windows, a record in its own section elsewhere.
function(lokarion_add_version_record target version)
    string(REPLACE "." ";" parts "${version}")
    list(APPEND parts 0 0 0 0)
    list(GET parts 0 VERSION_MAJOR)
    list(GET parts 1 VERSION_MINOR)
    list(GET parts 2 VERSION_BUILD)
    list(GET parts 3 VERSION_REVISION)
    if(WIN32)
        set(record ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
        configure_file(${PROJECT_SOURCE_DIR}/cmake/VersionResource.rc.in ${record} @ONLY)
    else()
        set(record ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.cpp)
        configure_file(${PROJECT_SOURCE_DIR}/cmake/VersionRecord.cpp.in ${record} @ONLY)
        target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/core)
    endif()
    target_sources(${target} PRIVATE ${record})
endfunction()

# lokarion_add_valgrind_test(<name> <test-executable> [args...]): runs a test executable
# under valgrind's memcheck. The sanitizer build checks the same things with
# AddressSanitizer, and the two cannot run together, so there it adds nothing.
function(lokarion_add_valgrind_test name target)
    if(LOKARION_SANITIZE)
        return()
    endif()
    find_program(VALGRIND valgrind REQUIRED)
    add_test(NAME ${name}
             COMMAND ${VALGRIND} --error-exitcode=1 --leak-check=no --quiet $<TARGET_FILE:${target}> ${ARGN})
    lokarion_test_environment(${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
    # Code made at run time by the regular-expression JIT is invisible to valgrind and
    # shows up as false reports.
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT QT_ENABLE_REGEXP_JIT=0)
endfunction()

# lokarion_add_dpi_test(<test-executable> <test functions...>): runs those functions of a
# test once more on a real X server at 144 dpi, as a 150 % desktop runs the program: fonts in
# points grow there while window pixels do not, which no emulated ratio fully shows. What
# fits is the same with and without sanitizers, so the sanitizer build leaves it out.
function(lokarion_add_dpi_test target)
    lokarion_add_dpi_test_at(${target} 144 ${ARGN})
endfunction()

# lokarion_add_dpi_test_at(<test-executable> <dpi> <test functions...>): the same at another dpi,
# as a desktop at 125 % (120) runs the program; the test is named <test-executable>_<dpi>dpi.
function(lokarion_add_dpi_test_at target dpi)
    if(LOKARION_SANITIZE)
        return()
    endif()
    set(name ${target}_${dpi}dpi)
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/support/at-dpi.sh ${dpi} $<TARGET_FILE:${target}> ${ARGN})
    lokarion_test_environment(${name})
endfunction()
