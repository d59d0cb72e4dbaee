# The Debian package "kalmora" (cpack -G DEB; ./dev.sh deb builds it from a
# release tree). Every release lives in a folder of its own below
# /usr/lib/kalmora/releases, "current" names the running one, so the updater
# can switch whole releases with one rename (deploy/ReleaseInstaller.h).

if(PROJECT_VERSION_TWEAK)
  set(KALMORA_PACKAGE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.${PROJECT_VERSION_TWEAK}")
else()
  set(KALMORA_PACKAGE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
endif()
set(_release lib/kalmora/releases/${KALMORA_PACKAGE_VERSION})
set(_programs Kalmora kalmora-updater kalmora-cluster KalmoraXls)

# Installing builds only what is installed, not the whole tree (its tests).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON CACHE INTERNAL "")
set(CMAKE_INSTALL_PREFIX /usr CACHE PATH "" FORCE)

if(KALMORA_DEV_BUILD)
  # A package of a development tree carries the project's shared libraries
  # beside the programs (a release tree links them in).
  get_property(_modules GLOBAL PROPERTY KALMORA_MODULES)
  set_target_properties(${_programs} ${_modules} PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${_programs} ${_modules}
          RUNTIME DESTINATION ${_release}
          LIBRARY DESTINATION ${_release})
else()
  install(TARGETS ${_programs} RUNTIME DESTINATION ${_release})
endif()

# The links: "current" to this release, the commands to "current".
set(_links ${CMAKE_CURRENT_BINARY_DIR}/links)
file(MAKE_DIRECTORY ${_links}/lib ${_links}/bin)
file(CREATE_LINK releases/${KALMORA_PACKAGE_VERSION} ${_links}/lib/current SYMBOLIC)
file(CREATE_LINK ../lib/kalmora/current/Kalmora ${_links}/bin/kalmora SYMBOLIC)
file(CREATE_LINK ../lib/kalmora/current/kalmora-updater ${_links}/bin/kalmora-updater SYMBOLIC)
install(FILES ${_links}/lib/current DESTINATION lib/kalmora)
install(FILES ${_links}/bin/kalmora ${_links}/bin/kalmora-updater DESTINATION bin)

set(_src ${CMAKE_CURRENT_LIST_DIR})
install(FILES ${_src}/kalmora.desktop ${_src}/kalmora-servis.desktop DESTINATION share/applications)
install(FILES ${_src}/kalmora.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${_src}/com.norvik.kalmora.updater.policy DESTINATION share/polkit-1/actions)
install(FILES ${_src}/copyright DESTINATION share/doc/kalmora)
# Debian wants the changelog compressed, reproducibly (no name, no time).
set(_changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${_changelog}
                   COMMAND gzip -9nc ${_src}/changelog > ${_changelog}
                   DEPENDS ${_src}/changelog)
add_custom_target(kalmora_package_changelog ALL DEPENDS ${_changelog})
install(FILES ${_changelog} DESTINATION share/doc/kalmora)
install(FILES ${_src}/kalmora-db.service DESTINATION /lib/systemd/system)
# The publisher's public key goes into the shipped settings: the updater
# installs only releases it signed (deploy/README.md makes and sets it).
set(KALMORA_RELEASE_PUBLIC_KEY "" CACHE STRING
    "The publisher's Ed25519 public key, base64 of its 32 bytes (empty: a package that refuses every update)")
if(KALMORA_RELEASE_PUBLIC_KEY AND NOT KALMORA_RELEASE_PUBLIC_KEY MATCHES "^[A-Za-z0-9+/]+=$")
  message(FATAL_ERROR "KALMORA_RELEASE_PUBLIC_KEY is not base64: ${KALMORA_RELEASE_PUBLIC_KEY}")
endif()
if(KALMORA_RELEASE_PUBLIC_KEY)
  string(LENGTH "${KALMORA_RELEASE_PUBLIC_KEY}" _key_length)
  if(NOT _key_length EQUAL 44)
    message(FATAL_ERROR "KALMORA_RELEASE_PUBLIC_KEY is not the base64 of 32 bytes (44 characters)")
  endif()
endif()
file(READ ${_src}/kalmora-deployment.ini _ini)
string(REPLACE "\nReleasePublicKey=\n" "\nReleasePublicKey=${KALMORA_RELEASE_PUBLIC_KEY}\n" _ini "${_ini}")
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/etc/kalmora-deployment.ini CONTENT "${_ini}" @ONLY)
# The installation's own settings: a conffile for root and group kalmora
# (postinst gives it the group and the per-install password).
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/etc/kalmora-deployment.ini DESTINATION /etc/kalmora
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalmora)
set(CPACK_PACKAGE_VERSION ${KALMORA_PACKAGE_VERSION})
set(CPACK_PACKAGE_VENDOR Norvik)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Norvik Kalmora Eczane Programı")
set(CPACK_PACKAGE_DESCRIPTION "Kalmora, serbest eczaneler için eczane yönetim programı.\nReçete, stok, fatura, perakende satış ve ilaç takip işlemleri;\nveritabanı yerel PostgreSQL kümesinde (kalmora-db hizmeti).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Norvik Kalmora <paket@norvik.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "postgresql-15, postgresql-client-15, libqt6sql6-psql, qt6-translations-l10n, fonts-liberation2, fonts-dejavu-core, pkexec, adduser, debconf (>= 0.5) | debconf-2.0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6sql6-ibase, firebird3.0-server-core, firebird3.0-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${_src}/debian/conffiles ${_src}/debian/templates ${_src}/debian/config
    ${_src}/debian/postinst ${_src}/debian/prerm ${_src}/debian/postrm)
set(CPACK_STRIP_FILES OFF)
include(CPack)
# The package test compares with it.
set(KALMORA_PACKAGE_VERSION ${KALMORA_PACKAGE_VERSION} CACHE INTERNAL "Version of the Debian package")
