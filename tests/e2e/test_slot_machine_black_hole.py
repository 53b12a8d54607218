# sanitizers: plain only
"""The slot machine in the real window, stopping on its black hole outcome: the black hole pulls the doll in and throws it."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import slot_machine_flow  # noqa: E402

if __name__ == "__main__":
    slot_machine_flow.play(2)
