# A program's manual page and bash completion, both made at build time from the program's own
# --help text, so that neither can list an option the program does not take or miss one it does.
# The manual page is help2man's reading of --help (and --version), with the sections of
# man/PROGRAM.h2m and the README's examples; the completion is man/PROGRAM.bash.in with the
# options of --help filled in.
# usage: add_command_line_docs(TARGET NAME "what the program is")
find_program(QUILL_HELP2MAN help2man)
if(NOT QUILL_HELP2MAN)
    message(FATAL_ERROR "The manual pages are made with help2man; install it with: "
                        "sudo apt-get install help2man (tools/setup.sh does)")
endif()
find_program(QUILL_GZIP gzip REQUIRED)
set(QUILL_MAN_DIR ${PROJECT_SOURCE_DIR}/man)

function(add_command_line_docs program description)
    set(out ${CMAKE_BINARY_DIR}/man)
    set(examples ${out}/${program}-examples.h2m)
    set(page ${out}/${program}.1)
    add_custom_command(
        OUTPUT ${page}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
        COMMAND bash ${QUILL_MAN_DIR}/readme_examples.sh ${program} ${PROJECT_SOURCE_DIR}/README.md
                > ${examples}
        # The page's date is the release's, not the day of the build.
        COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${QUILL_RELEASE_EPOCH}
                ${QUILL_HELP2MAN} --no-info --no-discard-stderr --name=${description}
                --include=${QUILL_MAN_DIR}/${program}.h2m --include=${examples}
                --output=${page}
                "'${QUILL_MAN_DIR}/help_for_manual.sh' '$<TARGET_FILE:${program}>'"
        # gzip -n: no name or time in the file, so the same sources make the same bytes.
        COMMAND ${QUILL_GZIP} -9nf ${page}
        DEPENDS ${program} ${QUILL_MAN_DIR}/${program}.h2m ${QUILL_MAN_DIR}/help_for_manual.sh
                ${QUILL_MAN_DIR}/readme_examples.sh ${PROJECT_SOURCE_DIR}/README.md
        COMMENT "Making the manual page of ${program}"
        VERBATIM)

    set(completion ${CMAKE_BINARY_DIR}/completion/${program})
    add_custom_command(
        OUTPUT ${completion}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/completion
        COMMAND bash ${QUILL_MAN_DIR}/make_completion.sh $<TARGET_FILE:${program}>
                ${QUILL_MAN_DIR}/${program}.bash.in ${completion}
        DEPENDS ${program} ${QUILL_MAN_DIR}/${program}.bash.in ${QUILL_MAN_DIR}/make_completion.sh
        COMMENT "Making the bash completion of ${program}"
        VERBATIM)
    add_custom_target(${program}_command_line_docs ALL DEPENDS ${page}.gz ${completion})

    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${completion} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
endfunction()
