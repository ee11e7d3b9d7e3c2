# The hardening Debian builds its packages with. Left out of the sanitizer and fuzz builds, which
# bring their own instrumentation, and of unoptimised builds, where _FORTIFY_SOURCE does nothing
# but warn.
if(NOT IRX_SANITIZE AND NOT IRX_FUZZ)
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>" -fstack-protector-strong)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
