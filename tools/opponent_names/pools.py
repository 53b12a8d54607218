"""The raw material of the opponent names: English given names and surnames as people carry
them, written down for this game. make_name_lists.py sorts, splits and checks them; repeats
and the order within a pool do not matter."""

FEMALE = """
Aaliyah Abby Abigail Ada Addison Adele Adeline Adriana Adrianna Adrienne Agatha Agnes Aileen
Aimee Alana Alejandra Alexa Alexandra Alexis Alice Alicia Alina Alison Allison Alma Alondra
Alyssa Amanda Amber Amelia Amy Ana Anastasia Andrea Angela Angelica Angelina Angie Anita Ann
Anna Annabelle Anne Annette Annie April Ariana Ariel Arlene Ashley Athena Aubrey Audrey Aurora
Autumn Ava Avery
Bailey Barbara Beatrice Becky Belinda Bella Bernadette Bernice Beth Bethany Betty Beverly
Bianca Blair Blanche Bobbie Bonnie Brandy Bree Brenda Briana Brianna Bridget Brittany
Brooke Brooklyn
Caitlin Callie Camila Camille Candace Cara Carla Carly Carmen Carol Caroline Carrie
Casey Cassandra Cassidy Cassie Cecilia Celeste Celia Celine Chantal Charity Charlene
Charlotte Chelsea Cherie Cheryl Chloe Christa Christina Christine Cindy Claire Clara Clarissa
Claudia Cleo Colleen Connie Constance Cora Corinne Courtney Crystal Cynthia
Daisy Dakota Dana Daniela Danielle Daphne Darcy Daria Darlene Dawn Deanna Debbie Deborah Debra
Delia Delilah Della Delphine Denise Desiree Diana Diane Dianne Dina Dinah Dixie Dolores
Dominique Donna Dora Doris Dorothy Dulce
Eden Edith Edna Effie Eileen Elaina Elaine Eleanor Elena Eliana Elisa Elise Eliza Elizabeth
Ella Ellen Ellie Eloise Elora Elsa Elsie Elspeth Emilia Emily Emma Emmeline Enid Erica 
Erin Esme Esmeralda Estelle Esther Ethel Etta Eugenia Eunice Eva Evangeline Evelyn
Faith Fatima Fay Faye Felicia Felicity Fern Fiona Flora Florence Frances Francesca Frankie
Freda Freya
Gabriela Gabriella Gabrielle Gail Gemma Genevieve Georgia Gertrude Gianna Gigi Gillian Gina
Ginger Giselle Gladys Gloria Goldie Grace Greta Gwen Gwendolyn
Hailey Haley Hannah Harmony Harper Harriet Hattie Hazel Heather Heidi Helen Helena Heloise
Hester Hilda Hollie Holly Hope
Ida Ilene Imogen Ines Ingrid Iona Ione Irene Iris Isabel Isabella Isabelle Isla Ivy
Jacqueline Jade Jamie Jana Jane Janelle Janet Janice Janine Jasmine Jean Jeanette Jeanne
Jenna Jennifer Jenny Jessica Jewel Jill Joan Joanna Jocelyn Jodie Johanna Jolene Jolie
Jordan Josephine Josie Joy Joyce Juanita Judith Judy Julia Juliana Julie Juliet June Justine
Karen Karina Kate Katelyn Katherine Kathleen Kathryn Katie Katrina
Kay Kayla Kelly Kelsey Kendra Kennedy Kenya Kerry Kimberly Kira Kirsten Kitty Kristen 
Kylie
Lacey Lainey Lana Lara Laura Lauren Layla Leah Leigh Leila Lena Leona Leora Leslie Lettie
Lexi Libby Lila Lilah Liliana Lillian Lily Linda Lindsay Lindsey Lisa Liza Lola Lorelei Lorena
Loretta Lori Lorna Lorraine Lottie Louise Lucia Lucille Lucinda Lucy Lula Luna Lydia Lynn
Mabel Mackenzie Madeline Madison Mae Maggie Mallory Marcia Marcy Margaret Margo Marguerite
Maria Mariah Marian Maribel Marie Marilyn Marina Marissa Marjorie Marla Marlene Marnie Martha
Mary Matilda Maureen Mavis Maxine Maya Meg Megan Melanie Melinda Melissa Melody Mercedes
Meredith Mia Michelle Mildred Mila Mina Minnie Mirabel Miranda Miriam Molly Mona Monica
Monique Morgan Myra Myrtle
Nadia Nadine Nancy Naomi Natalie Natasha Nell Nellie Nerissa Nettie Nicole Nina Noelle Nola
Nora Noreen Norma
Octavia Odessa Olive Olivia Opal Ophelia Oriana
Paige Pamela Pansy Patricia Patsy Paula Paulette Pauline Pearl Peggy Penelope Penny Petra
Phoebe Phyllis Piper Polly Primrose Priscilla
Queenie
Rachel Rae Ramona Raquel Reba Rebecca Regina Renee Rhea Rhonda Rita Roberta Robin Rochelle Rosa
Rosalie Rosalind Rosanna Rose Rosemary Rowena Roxanne Ruby Ruth
Sabrina Sadie Sally Samantha Sandra Sandy Sarah Sasha Savannah Scarlett Selena Selma
Serena Shana Shannon Sharlene Sharon Sheila Shelby Shirley Sienna Sierra Simone 
Sonia Sophia Sophie Stacy Stella Stephanie Sue Summer Susan Susanna Suzanne Sybil Sylvia
Tabitha Tallulah Tamara Tammy Tamsin Tanya Tara Teresa Tessa Thea Thelma Tiffany Tilly
Tina Tonya Tracy Trinity Trudy Twyla
Ursula
Valentina Valerie Vanessa Velma Vera Verna Veronica Vicky Victoria Viola Violet Virginia Vivian
Wanda Wendy Whitney Wilhelmina Willow Wilma Winifred Winona Wren
Ximena Yasmin Yolanda Yvette Yvonne Zara Zelda Zoe Zoey Zora
"""

MALE = """
Aaron Abel Abraham Adam Adrian Aidan Aiden Alan Albert Alec Alejandro Alex Alexander Alfred
Alistair Allan Allen Alvin Ambrose Amos Andre Andres Andrew Andy Angel Angus Anthony Antonio
Archer Archie Ari Arlo Arnold Arthur Asher Atticus August Austin Axel
Barnaby Barrett Barry Basil Beau Ben Benedict Benjamin Bennett Bernard Bernie Bill Billy Blake
Bob Bobby Boris Brad Bradley Brady Brandon Brendan Brent Brett Brian Brock Bruce Bruno Bryce Buck Byron
Caleb Calvin Cameron Carl Carlos Carson Carter Caspar Cecil Cedric Chad Chance Charles Charlie
Chase Chester Chris Christian Christopher Clarence Clark Claude Clayton Clement Cliff Clifford
Clint Clinton Clyde Cody Colby Cole Colin Connor Conrad Cooper Corey Cornelius Craig Curtis
Cyrus
Dale Dallas Dalton Damian Damon Dan Daniel Danny Dante Dario Darius Darrell Darren Dave David
Dean Dennis Denver Derek Desmond Devin Dexter Diego Dominic Don Donald Donovan Dorian
Douglas Drew Duane Duke Dustin Dwayne Dwight Dylan
Earl Easton Eddie Edgar Edmund Eduardo Edward Edwin Eli Elias Elijah Elliot Ellis Elmer Elton
Emanuel Emerson Emery Emil Emmett Enrique Eric Ernest Ervin Ethan Eugene Evan Everett Ezra
Fabian Felix Fernando Finn Fletcher Floyd Forrest Francis Francisco Frank Franklin Fred
Frederick
Gabriel Gareth Garrett Garth Gary Gavin Gene George Gerald Gideon Gilbert Glen Glenn
Gordon Grady Graham Grant Grayson Greg Gregory Griffin Gus Guy
Hal Hank Harlan Harold Harrison Harry Harvey Hayden Heath Hector Henry Herbert Herman Homer
Horace Howard Hudson Hugh Hugo Hunter
Ian Ignacio Ira Irving Isaac Isaiah Ivan
Jack Jackson Jacob Jake Jamal James Jared Jarvis Jason Jasper Javier Jay Jeff Jeffrey Jerald
Jeremiah Jeremy Jerome Jerry Jesse Jim Jimmy Joe Joel John Johnny Jonah Jonathan Jordan
Jorge Jose Joseph Joshua Juan Jude Julian Julius Justin
Kai Keith Kelvin Ken Kendall Kenneth Kent Kevin Kirk Kurt Kyle
Lamar Lance Lane Larry Lawrence Lee Leo Leon Leonard Leroy Leslie Lester Levi Lewis Liam
Lincoln Lionel Lloyd Logan Lonnie Louis Lowell Lucas Luis Luke Luther Lyle
Mack Malcolm Manuel Marco Marcus Mario Mark Marlon Marshall Martin Marvin Mason Mathew Matthew
Maurice Max Maxwell Melvin Merle Michael Miguel Miles Milton Mitchell Monty Morgan Morris Moses
Murray Myron
Nathan Nathaniel Ned Neil Nelson Neville Nicholas Nick Nigel Noah Noel Norman
Oliver Ollie Omar Orlando Orson Oscar Otis Otto Owen
Parker Patrick Paul Pedro Percy Perry Peter Philip Phillip Pierce Preston
Quentin Quincy Quinn
Rafael Ralph Ramon Randall Randy Raul Ray Raymond Reed Reginald Reid Rex Rhett Ricardo Richard
Ricky Riley Robert Roberto Rocco Rodney Roger Roland Roman Ronald Ronnie Rory Ross Rowan Roy
Ruben Rudy Rufus Russ Russell Ryan
Salvador Sam Samuel Santiago Saul Scott Sean Sebastian Sergio Seth Seymour Shane Sidney
Silas Simon Solomon Spencer Stanley Stefan Sterling Steve Steven Stuart Sullivan
Tate Ted Terrance Terry Thaddeus Theodore Thomas Tim Timothy Tobias Toby Todd Tom Tommy Tony
Travis Trevor Tristan Troy Truman Tucker Tyler Tyrone
Ulysses
Vaughn Vernon Victor Vincent Virgil
Wade Walker Wallace Walter Ward Warren Wayne Wendell Wesley Wilbur Wiley Wilfred Willard
William Willie Wilson Winston Wyatt
Xavier Yusuf Zachary Zane Zeke Zion
"""

SURNAMES = """
Abbott Acevedo Acosta Adams Adkins Aguilar Aguirre Albert Alexander Alford Allen Allison Alston
Alvarado Alvarez Anderson Andrews Anthony Armstrong Arnold Ashley Atkins Atkinson Austin Avery
Ayala Ayers
Bailey Baker Baldwin Ball Ballard Banks Barber Barker Barlow Barnes Barnett Barr Barrett Barry
Bartlett Barton Bass Bates Battle Bauer Baxter Beach Bean Beard Beasley Beck Becker Bell Bender
Benjamin Bennett Benson Bentley Benton Berg Berger Bernard Berry Best Bird Bishop Black
Blackburn Blackwell Blair Blake Blanchard Blankenship Blevins Bolton Bond Booker Boone Booth
Bowen Bowers Bowman Boyd Boyer Boyle Bradford Bradley Bradshaw Brady Branch Bray Brennan Brewer
Bridges Briggs Bright Britt Brock Brooks Brown Browning Bruce Bryan Bryant Buchanan Buck
Buckley Bullock Burch Burgess Burke Burks Burnett Burns Burris Burt Burton Bush Butler Byers
Cabrera Cain Calderon Caldwell Calhoun Callahan Camacho Cameron Campbell Campos Cannon Cantrell
Cantu Cardenas Carey Carlson Carney Carpenter Carr Carrillo Carroll Carson Carter Carver Case
Casey Cash Castaneda Castillo Castro Cervantes Chambers Chan Chandler Chaney Chang Chapman
Charles Chase Chavez Chen Cherry Christensen Christian Church Clark Clay Clayton
Clements Clemons Cleveland Cline Cobb Cochran Coffey Cohen Cole Coleman Collier Collins Colon
Combs Compton Conley Conner Conrad Contreras Conway Cook Cooley Cooper Copeland Cortez
Cote Cotton Cox Craft Craig Crane Crawford Crosby Cross Cruz Cummings Cunningham Curry Curtis
Dale Dalton Daniel Daniels Daugherty Davenport David Davidson Davis Dawson Day Dean Decker
Dejesus Delacruz Delaney Deleon Delgado Dennis Diaz Dickerson Dillard Dillon Dixon
Dodson Dominguez Donaldson Donovan Dorsey Dotson Douglas Downs Doyle Drake Dudley Duffy Duke
Duncan Dunlap Dunn Duran Durham Dyer
Eaton Edwards Elliott Ellis Ellison Emerson England English Erickson Espinoza Estes Estrada
Evans Everett Ewing
Farley Farmer Farrell Faulkner Ferguson Fernandez Ferrell Fields Figueroa Finch Finley 
Fisher Fitzgerald Fitzpatrick Fleming Fletcher Flores Flowers Floyd Flynn Foley Forbes Ford
Foreman Foster Fowler Fox Francis Franco Frank Franklin Franks Frazier Frederick Freeman French
Frost Fry Frye Fuentes Fuller Fulton
Gaines Gallagher Gallegos Galloway Gamble Garcia Gardner Garner Garrett Garrison Garza Gates
Gentry George Gibbs Gibson Gilbert Giles Gill Gillespie Gilliam Gilmore Glass Glenn Glover Goff
Golden Gomez Gonzales Gonzalez Good Goodman Goodwin Gordon Gould Graham Grant Graves Gray Green
Greer Gregory Griffin Griffith Grimes Gross Guerra Guerrero Guthrie Gutierrez Guy Guzman
Hahn Hale Haley Hall Hamilton Hammond Hampton Hancock Haney Hansen Hanson Hardin Harding Hardy
Harmon Harper Harrell Harrington Harris Harrison Hart Hartman Harvey Hatfield Hawkins Hayden
Hayes Haynes Hays Head Heath Hebert Henderson Hendricks Henry Hensley Henson Herman
Hernandez Herrera Herring Hess Hester Hewitt Hickman Hicks Higgins Hill Hines Hinton Hobbs Hodge
Hodges Hoffman Hogan Holcomb Holden Holder Holland Holloway Holman Holmes Holt Hood Hooper
Hoover Hopkins Hopper Horn Horton House Houston Howard Howe Howell Hubbard Huber Hudson
Huff Huffman Hughes Hull Humphrey Hunt Hunter Hurley Hurst Hutchinson Hyde
Ingram Irwin
Jackson Jacobs Jacobson James Jarvis Jefferson Jenkins Jennings Jensen Jimenez Johns Johnson
Johnston Jones Jordan Joseph Joyce Joyner Juarez Justice
Kane Kaufman Keith Keller Kelly Kemp Kennedy Kent Kerr Key Kidd Kim King Kinney Kirby
Kirk Kirkland Klein Knapp Knight Knowles Knox Koch Kramer
Lamb Lambert Lancaster Landry Lane Lang Langley Lara Larsen Larson Lawrence Lawson Leach
Leblanc Lee Leon Leonard Lester Levine Levy Lewis Lindsay Lindsey Little Livingston Lloyd Logan
Long Lopez Lott Love Lowe Lowery Lucas Luna Lynch Lynn Lyons
Macias Mack Madden Maddox Maldonado Malone Mann Manning Marks Marquez Marsh Marshall
Martin Martinez Mason Massey Mathews Mathis Matthews Maxwell May Mayer Maynard Mayo Mays Mcbride
Mccall Mccarthy Mcclain Mcclure Mcconnell Mccormick Mccoy Mccray Mccullough Mcdaniel
Mcdonald Mcdowell Mcfadden Mcfarland Mcgee Mcgowan Mcguire Mcintosh Mcintyre Mckay Mckee
Mckenzie Mckinney Mcknight Mclaughlin Mclean Mcleod Mcmahon Mcmillan Mcneil Mcpherson Meadows
Medina Mejia Melendez Melton Mendez Mendoza Mercado Mercer Merrill Merritt Meyers Michael
Middleton Miles Miller Mills Miranda Mitchell Molina Monroe Montgomery Montoya Moody Moon Mooney
Moore Morales Moran Moreno Morgan Morin Morris Morrison Morrow Morse Morton Moses Mosley Moss
Mueller Mullen Mullins Munoz Murphy Murray Myers
Nash Navarro Neal Nelson Newman Newton Nguyen Nichols Nicholson Nielsen Nieves Nixon Noble Noel
Nolan Norman Norris Norton Nunez
O'Brien O'Connor O'Donnell O'Hara O'Malley O'Neill
Ochoa Odom Oliver Olsen Olson Oneal Orr Ortega Ortiz Osborn Owen Owens
Pace Pacheco Padilla Page Palmer Park Parker Parks Parrish Parsons Pate Patel Patrick Patterson
Patton Paul Payne Pearson Peck Pena Pennington Perez Perkins Perry Peters Petersen Peterson
Petty Phelps Phillips Pickett Pierce Pittman Pitts Pollard Poole Pope Porter Potter Potts Powell
Powers Pratt Preston Price Prince Pruitt Puckett Pugh
Quinn
Ramirez Ramos Ramsey Randall Randolph Rasmussen Ratliff Ray Raymond Reed Reese Reeves Reid
Reilly Reyes Reynolds Rhodes Rice Rich Richard Richards Richardson Richmond Riddle Riggs Riley
Rivas Rivera Roach Robbins Roberson Roberts Robertson Robinson Robles Rocha Rodgers Rodriguez
Rogers Rollins Roman Romero Rosa Rosales Rose Ross Roth Rowe Rowland Roy Ruiz Rush Russell Russo
Rutledge Ryan
Salas Salazar Salinas Sampson Sanchez Sanders Sandoval Sanford Santiago Santos Sargent Saunders
Savage Sawyer Schmidt Schneider Schroeder Schultz Schwartz Scott Sears Sellers Serrano Sexton
Shaffer Shannon Sharp Shaw Shelton Shepard Shepherd Sheppard Sherman Shields Short Silva
Simmons Simon Simpson Sims Singleton Skinner Slater Sloan Small Smith Snow Snyder Solis
Solomon Sosa Soto Sparks Spears Spence Spencer Stafford Stanley Stanton Stark Steele Stein
Stephens Stephenson Stevens Stevenson Stewart Stokes Stone Stout Strickland Strong Stuart Suarez
Sullivan Summers Sutton Swanson Sweeney Sweet Sykes
Talley Tanner Tate Taylor Terrell Terry Thomas Thompson Thornton Tillman Todd Torres Townsend
Tran Travis Trevino Trujillo Tucker Turner Tyler Tyson
Underwood
Valdez Valencia Valentine Valenzuela Vance Vang Vargas Vasquez Vaughan Vaughn Vazquez Vega
Velasquez Velazquez Velez Villarreal Vincent Vinson
Wade Wagner Walker Wall Wallace Waller Walls Walsh Walter Walters Walton Ward Ware Warner Warren
Washington Waters Watkins Watson Watts Weaver Webb Weber Webster Weeks Weiss Welch Wells West
Wheeler Whitaker White Whitehead Whitfield Whitley Whitney Wiggins Wilcox Wilder Wiley
Wilkerson Wilkins Wilkinson William Williams Williamson Willis Wilson Winters Wise Witt Wolf
Wong Wood Woodard Woods Woodward Wooten Workman Wright Wyatt Wynn
Yang Yates York Young
Zamora Zimmerman
"""

# Sounds of the invented names: a given name is a beginning, up to two middles and an ending.
FANTASY_BEGINNINGS = """
Ae Ael Aer Al Am An Ar Ba Bel Bra Ca Cae Cel Cor Da Dae Dal Dor Dra E El Ela Eli Er Fa Fae Fen
Fi Ga Gal Gil Ha Hal Hel I Il Ila Ir Ith Ja Jor Ka Kae Kel La Lae Le Li Lia Lor Ly Ma Mae Mel
Mi Mir Na Nae Nel Ni Nor O Ol Or Pa Pae Qi Ra Rae Ren Ri Ril Sa Sae Sel Si Sil Syl Ta Tae Tal
Tha Thal Ti Tor U Ul Va Vae Val Vel Wyn Xa Xil Y Yl Za Zae Zel
"""
FANTASY_MIDDLES = "la li lo ra ri ro na ni ne va vi the tha sa se da de ma mi ly ry ae ia ya ra".split()
FANTASY_FEMALE_ENDINGS = "a ia ya ra ria ira wyn yn iel elle ith ene ise ara ana enna ethe isa ora lia".split()
FANTASY_MALE_ENDINGS = "dor ian an ar ath el is ros thas in on or ric dan mar ron lis dil rad lan".split()

# Syllables of invented surnames: a capitalised beginning joined to a lower-case ending.
SURNAME_BEGINNINGS = """
Ad Al Ae An Ara Ana Am Bal Bei Bi
Bel Bra Bry Cal Cas Cel Cor Cy Dae Dal Dor Dra Dyr Ela Eli Elo Era Ero Fal Fen Fyr Gal Gil Gly
Hal Hel Hy Ila Ili Ith Ja Jor Kae Kel Ky Lae Lia Lor Lu Ly Mae Mel Mir My Nae Nel Nor Ny Oly
Ori Os Pae Py Qua Rae Ren Ril Ry Sae Sen Sil Sul Tae Tal Thel Tor Ty Ula Uth Vae Val Vel Vy Wyn
Xil Yl Yr Zae Zel Zor Eth Ild Isil Mor Sha Shi Tyr Gae
"""
SURNAME_ENDINGS = """
beros bella balar banise can ceran cyne caryn dan di
dell dor dras fir fyrn gwyn hal harel hion ian ila ion kas lar las lath lian lon lynn mah mar
mir mys nal nan nar neth nor nyth rah ral ran ren reth rian ril rion ron ros ryn sah sal sar
sel shar sil sion sys tan tar thas thil thir tyv val var ven vyre wyn yth zar dris ghym kyn
lindra mroth nilan phine quor riel sandoral thys vaer vian wraek xian yaln zhar ennor ithil
orin umbra fael aith bryn cith drel ferin lorn tharis
"""
