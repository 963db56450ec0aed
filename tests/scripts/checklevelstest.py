#!/usr/bin/env python3
"""The level check on small trees of its own: what it must refuse and what it must let pass."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check-levels")

# A foundation library, a document library that links it, and a main frame above both.
BASE = {
    "foundation/CMakeLists.txt": "brevanto_add_library(foundation SOURCES text.h text.cpp DEPENDS Qt5::Core)\n",
    "foundation/text.h": "#pragma once\n",
    "foundation/text.cpp": '#include "foundation/text.h"\n',
    "document/CMakeLists.txt": "# the document\nbrevanto_add_library(document\n  SOURCES job.h job.cpp\n"
                               "  DEPENDS foundation)\n",
    "document/job.h": '#pragma once\n#include "foundation/text.h"\n',
    "document/job.cpp": '#include "document/job.h"\n',
    "mainframe/CMakeLists.txt": "brevanto_add_library(mainframe SOURCES frame.h frame.cpp DEPENDS document)\n",
    "mainframe/frame.h": "#pragma once\n",
    "mainframe/frame.cpp": '#include "mainframe/frame.h"\n#include "document/job.h"\n',
}

# name, files changed or added over BASE, the texts the faults must hold (none: the tree holds)
CASES = [
    ("TheBaseTreeHolds", {}, []),
    ("AnUpwardIncludeFails",
     {"document/job.cpp": '#include "document/job.h"\n#include "mainframe/frame.h"\n'},
     ["document/job.cpp: includes mainframe/frame.h of mainframe, which document does not link"]),
    ("AnIncludeOfALibraryNotLinkedFails",
     {"foundation/text.cpp": '#include "foundation/text.h"\n#include "document/job.h"\n'},
     ["foundation/text.cpp: includes document/job.h of document"]),
    ("AnUpwardLinkFails",
     {"document/CMakeLists.txt": "brevanto_add_library(document SOURCES job.h job.cpp DEPENDS foundation mainframe)\n"},
     ["document (document) links mainframe (main frame), a higher level"]),
    ("AHeaderAListDoesNotNameBelongsToTheLibraryOfItsFolder",
     {"mainframe/ids.h": "#pragma once\n",
      "document/job.cpp": '#include "document/job.h"\n#include "mainframe/ids.h"\n'},
     ["document/job.cpp: includes mainframe/ids.h of mainframe"]),
    ("AFileMovedIntoASubFolderOfItsLibraryStillCounts",
     {"foundation/CMakeLists.txt": "brevanto_add_library(foundation SOURCES text/text.h text.cpp)\n",
      "foundation/text/text.h": "#pragma once\n",
      "foundation/text.cpp": '#include "foundation/text/text.h"\n',
      "mainframe/frame.cpp": '#include "foundation/text/text.h"\n'},
     []),
    ("ALinkThroughAnotherLibraryIsALink",
     {"mainframe/frame.cpp": '#include "foundation/text.h"\n'}, []),
    ("ATestMayIncludeWhatItsProgramLinks",
     {"tests/CMakeLists.txt": "brevanto_add_test(frame_tests SOURCES frametest.cpp DEPENDS mainframe)\n",
      "tests/frametest.cpp": '#include "mainframe/frame.h"\n#include "foundation/text.h"\n'}, []),
    ("ATestMayNotIncludeWhatItsProgramDoesNotLink",
     {"tests/CMakeLists.txt": "brevanto_add_test(job_tests SOURCES jobtest.cpp DEPENDS document)\n",
      "tests/jobtest.cpp": '#include "mainframe/frame.h"\n'},
     ["tests/jobtest.cpp: includes mainframe/frame.h of mainframe, which job_tests does not link"]),
    ("ASourceAddedFromAnotherFolderFails",
     {"records/CMakeLists.txt": "target_sources(document PRIVATE extra.cpp)\n",
      "records/extra.cpp": '#include "document/job.h"\n'},
     ["records/extra.cpp: built by document of document/"]),
    ("ASourceAddedFromAFolderWalkedFirstFails",
     {"app/CMakeLists.txt": "target_sources(mainframe PRIVATE extra.cpp)\n", "app/extra.cpp": "\n"},
     ["app/extra.cpp: built by mainframe of mainframe/"]),
    ("ASourceListedFromAnotherFolderFails",
     {"document/CMakeLists.txt": "brevanto_add_library(document SOURCES job.h job.cpp ../shared/extra.cpp\n"
                                 "  DEPENDS foundation)\n",
      "shared/extra.cpp": "\n"},
     ["shared/extra.cpp: built by document of document/"]),
    ("ASourceInASubFolderOfItsTargetHolds",
     {"document/CMakeLists.txt": "brevanto_add_library(document SOURCES job.h job.cpp orders/order.cpp\n"
                                 "  DEPENDS foundation)\n",
      "document/orders/order.cpp": '#include "document/job.h"\n'}, []),
    ("ATestMayShareAnotherTestsFixture",
     {"tests/a/CMakeLists.txt": "brevanto_add_test(a_tests SOURCES atest.cpp ../b/fixture.cpp DEPENDS document)\n",
      "tests/a/atest.cpp": "\n", "tests/b/fixture.cpp": "\n"}, []),
    ("ATestBuildingAFileOfTheProgramFails",
     {"tests/CMakeLists.txt": "brevanto_add_test(job_tests SOURCES jobtest.cpp ../document/job.cpp DEPENDS foundation)\n",
      "tests/jobtest.cpp": "\n"},
     ["document/job.cpp: built by job_tests of tests/, outside tests/ and bench/"]),
    ("TwoLibrariesIncludingEachOtherFail",
     {"document/CMakeLists.txt": "brevanto_add_library(document SOURCES job.h job.cpp DEPENDS foundation document_orders)\n"
                                 "add_subdirectory(orders)\n",
      "document/job.cpp": '#include "document/job.h"\n#include "document/orders/order.h"\n',
      "document/orders/CMakeLists.txt": "brevanto_add_library(document_orders SOURCES order.h order.cpp DEPENDS document)\n",
      "document/orders/order.h": "#pragma once\n",
      "document/orders/order.cpp": '#include "document/orders/order.h"\n#include "document/job.h"\n'},
     ["include cycle between libraries document -> document_orders -> document: "
      "document/job.cpp includes document/orders/order.h; document/orders/order.cpp includes document/job.h"]),
    ("ALongerRingOfLibrariesFails",
     {"document/CMakeLists.txt": "brevanto_add_library(document SOURCES job.h job.cpp DEPENDS foundation document_a)\n",
      "document/job.cpp": '#include "document/job.h"\n#include "document/a/a.h"\n',
      "document/a/CMakeLists.txt": "brevanto_add_library(document_a SOURCES a.h DEPENDS document_b)\n",
      "document/a/a.h": '#pragma once\n#include "document/b/b.h"\n',
      "document/b/CMakeLists.txt": "brevanto_add_library(document_b SOURCES b.h DEPENDS document)\n",
      "document/b/b.h": '#pragma once\n#include "document/job.h"\n'},
     ["include cycle between libraries document -> document_a -> document_b -> document"]),
    ("TwoViewFoldersUsingOneAnotherOneWayHold",
     {"images/CMakeLists.txt": "brevanto_add_library(images SOURCES view.h DEPENDS render)\n",
      "images/view.h": '#pragma once\n#include "render/device.h"\n',
      "render/CMakeLists.txt": "brevanto_add_library(render SOURCES device.h DEPENDS document)\n",
      "render/device.h": '#pragma once\n#include "document/job.h"\n'}, []),
    ("TwoViewFoldersIncludingEachOtherThroughTheirLibrariesFail",
     {"print/CMakeLists.txt": "brevanto_add_library(print SOURCES page.h DEPENDS render)\n"
                              "add_subdirectory(settings)\n",
      "print/page.h": '#pragma once\n#include "render/device.h"\n',
      "print/settings/CMakeLists.txt": "brevanto_add_library(print_settings SOURCES settings.h DEPENDS document)\n",
      "print/settings/settings.h": "#pragma once\n",
      "render/CMakeLists.txt": "brevanto_add_library(render SOURCES device.h DEPENDS print_settings)\n",
      "render/device.h": '#pragma once\n#include "print/settings/settings.h"\n'},
     ["include cycle between top folders print -> render -> print: print/page.h includes "
      "render/device.h; render/device.h includes print/settings/settings.h"]),
]


class CheckLevels(unittest.TestCase):
    def run_check(self, changes):
        with tempfile.TemporaryDirectory() as root:
            for path, text in {**BASE, **changes}.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                    f.write(text)
            done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return done.returncode, done.stdout

    def test_cases(self):
        for name, changes, faults in CASES:
            with self.subTest(name):
                status, output = self.run_check(changes)
                self.assertEqual(status, 1 if faults else 0, output)
                for fault in faults:
                    self.assertIn(fault, output)


if __name__ == "__main__":
    unittest.main()
