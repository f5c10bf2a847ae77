#include "catalogue/file.h"

int ZorFile::scan() { return 0; }
int ZorFile::scanSections() { return 0; }
int ZorFile::scanArtists() { return 0; }
int ZorFile::scanArt() { return 0; }
