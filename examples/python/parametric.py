"""Pile length x diameter for one soil profile, every method, in the threads of this process (the engine
runs outside the interpreter lock, so the threads use every core).

    PYTHONPATH=build/python python3 examples/python/parametric.py [PROJECT.tv7d] [--png FILE]
"""

import argparse
import concurrent.futures
import itertools
import os

import torva

import study

def arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    study.add_arguments(parser, "parametric.png")
    return parser.parse_args()


def main():
    args = arguments()
    profile = study.load_profile(args.project)
    units = torva.read_project(args.project).unit_names
    designs = list(itertools.product(args.lengths, args.diameters))
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        rows = list(pool.map(lambda design: study.tip_capacities(profile, *design), designs))
    study.print_table(rows, units)
    study.plot(rows, units, args.png)
    print(f"{len(rows)} designs; plot in {args.png}")


if __name__ == "__main__":
    main()
